// The plug-in heap: TAP_MemAlloc and TAP_MemFree with accounting, a leak report when the plug-in
// goes, and chosen allocations made to fail for fault tests.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace sim {

class Memory {
  public:
    explicit Memory(uint32_t heapSize = 32u << 20) : heapSize_(heapSize) {}
    ~Memory();
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    // Null when the heap is exhausted or the allocation was chosen to fail.
    void* allocate(uint32_t size);
    // False (and nothing freed) for a pointer the heap did not hand out.
    bool release(void* block);

    // From now on: let `skip` allocations succeed, then fail the next `count` (count < 0: all).
    void failAfter(int skip, int count = 1);
    void stopFailing() { failCount_ = 0; }
    uint64_t failedCount() const { return failed_; }

    uint32_t heapSize() const { return heapSize_; }
    uint32_t inUse() const { return inUse_; }
    uint32_t peak() const { return peak_; }
    size_t blocks() const { return blocks_.size(); }
    uint64_t allocations() const { return allocations_; }

    // A report of the blocks still held (empty when none), then releases them all.
    std::string releaseAll();

  private:
    bool shouldFail();

    uint32_t heapSize_;
    uint32_t inUse_ = 0;
    uint32_t peak_ = 0;
    uint64_t allocations_ = 0;
    uint64_t failed_ = 0;
    int failSkip_ = 0;
    int failCount_ = 0;
    std::unordered_map<void*, uint32_t> blocks_;
};

} // namespace sim
