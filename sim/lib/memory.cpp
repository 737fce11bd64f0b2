/*
 * Implements the plug-in heap as plain malloc blocks tracked in a map from pointer to size, with a
 * byte budget of heapSize_ checked on each allocation. allocate and release keep inUse_ equal to
 * the sum of the sizes in blocks_, and peak_ records its high mark. failAfter arms shouldFail,
 * which allocate asks before the budget; releaseAll, also run by the destructor, reports and frees
 * whatever is left.
 */
#include "memory.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace sim {

Memory::~Memory() {
    releaseAll();
}

// Decides one allocation. With failCount_ at 0 nothing fails and failSkip_ is not touched.
// Otherwise failSkip_ counts down successes first, then each call fails and uses up one of
// failCount_; a negative count is never decremented, so it fails forever. failAfter(2, 1): calls 1
// and 2 succeed, call 3 fails, call 4 succeeds.
bool Memory::shouldFail() {
    if (failCount_ == 0)
        return false;
    if (failSkip_ > 0) {
        --failSkip_;
        return false;
    }
    if (failCount_ > 0)
        --failCount_;
    return true;
}

// Every call counts as an allocation, failed or not. inUse_ never exceeds heapSize_, so the
// subtraction cannot wrap.
void* Memory::allocate(uint32_t size) {
    ++allocations_;
    if (shouldFail() || size > heapSize_ - inUse_) {
        ++failed_;
        return nullptr;
    }
    // A zero-byte request still gets a distinct non-null block, so it can be told apart from
    // failure and keyed in the map.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) {
        ++failed_;
        return nullptr;
    }
    // The box hands out memory as it was left; a fixed pattern makes reads of it repeatable.
    std::memset(block, 0xA5, size);
    blocks_[block] = size;
    inUse_ += size;
    if (inUse_ > peak_)
        peak_ = inUse_;
    return block;
}

// Only pointers in blocks_ are freed; anything else, including a second release of the same block,
// returns false with no change.
bool Memory::release(void* block) {
    const auto it = blocks_.find(block);
    if (it == blocks_.end())
        return false;
    inUse_ -= it->second;
    blocks_.erase(it);
    std::free(block);
    return true;
}

void Memory::failAfter(int skip, int count) {
    failSkip_ = skip;
    failCount_ = count;
}

// Groups leftovers by size in an ordered map so the text is the same on every run: blocks of 16,
// 16 and 64 bytes give "Memory leak: 3 block(s), 96 bytes not freed (2 x 16, 1 x 64)".
std::string Memory::releaseAll() {
    std::string report;
    if (!blocks_.empty()) {
        // Sizes in order, so that the report reads the same on every run.
        std::map<uint32_t, int> bySize;
        for (const auto& [block, size] : blocks_)
            ++bySize[size];
        report = "Memory leak: " + std::to_string(blocks_.size()) + " block(s), " + std::to_string(inUse_) +
                 " bytes not freed (";
        bool first = true;
        for (const auto& [size, n] : bySize) {
            report += (first ? "" : ", ") + std::to_string(n) + " x " + std::to_string(size);
            first = false;
        }
        report += ")";
    }
    for (const auto& [block, size] : blocks_)
        std::free(block);
    blocks_.clear();
    inUse_ = 0;
    return report;
}

} // namespace sim
