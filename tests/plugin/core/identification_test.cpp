// The identification sections and the exported symbols of the built plug-in file.
#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>
#include <time.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// The fields of one section header the tests need, widened so 32- and 64-bit headers share one
// type.
struct Section {
    uint32_t type;
    uint64_t offset;
    uint64_t size;
    uint32_t link;
};

// A minimal reader of the sections of an ELF file (32 or 64 bits, little-endian).
class ElfFile {
  public:
    // A file that is too short or lacks the ELF magic leaves no sections, so section() returns
    // nullopt and exportedSymbols() an empty set.
    explicit ElfFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes_.size() < sizeof(Elf64_Ehdr) || std::memcmp(bytes_.data(), ELFMAG, SELFMAG) != 0) {
            return;
        }
        // The class byte alone picks the header layout; fields are copied as they lie, so they
        // read right only on a little-endian host.
        bytes_[EI_CLASS] == ELFCLASS64 ? ReadSections<Elf64_Ehdr, Elf64_Shdr>()
                                       : ReadSections<Elf32_Ehdr, Elf32_Shdr>();
    }

    // Returns nullopt for a missing section or one reaching past the file end.
    std::optional<std::string> section(const std::string& name) const {
        auto it = sections_.find(name);
        if (it == sections_.end() || it->second.offset + it->second.size > bytes_.size()) {
            return std::nullopt;
        }
        return bytes_.substr(it->second.offset, it->second.size);
    }

    // Names of the dynamic symbols that the file defines for others.
    std::set<std::string> exportedSymbols() const {
        return bytes_[EI_CLASS] == ELFCLASS64 ? Exports<Elf64_Sym>() : Exports<Elf32_Sym>();
    }

  private:
    template <typename Ehdr, typename Shdr>
    void ReadSections() {
        Ehdr header;
        std::memcpy(&header, bytes_.data(), sizeof header);
        std::vector<Shdr> all(header.e_shnum);
        for (size_t i = 0; i < all.size(); i++) {
            std::memcpy(&all[i], bytes_.data() + header.e_shoff + i * header.e_shentsize, sizeof(Shdr));
        }
        const Shdr& names = all.at(header.e_shstrndx);
        for (const Shdr& s : all) {
            std::string name = bytes_.c_str() + names.sh_offset + s.sh_name;
            // A repeated name keeps the last header in the map, while byIndex_ keeps every header
            // in table order for sh_link lookups.
            sections_[name] = {s.sh_type, s.sh_offset, s.sh_size, s.sh_link};
            byIndex_.push_back({s.sh_type, s.sh_offset, s.sh_size, s.sh_link});
        }
    }

    template <typename Sym>
    std::set<std::string> Exports() const {
        std::set<std::string> names;
        auto dynsym = sections_.find(".dynsym");
        if (dynsym == sections_.end()) {
            return names;
        }
        // The symbol table's sh_link gives the index of its string table, hence the lookup by
        // index rather than name.
        const Section& strings = byIndex_.at(dynsym->second.link);
        for (uint64_t at = 0; at + sizeof(Sym) <= dynsym->second.size; at += sizeof(Sym)) {
            Sym sym;
            std::memcpy(&sym, bytes_.data() + dynsym->second.offset + at, sizeof sym);
            // Undefined symbols are imports and symbols with name 0 have no name, so both are left
            // out.
            if (sym.st_shndx != SHN_UNDEF && sym.st_name != 0) {
                names.insert(bytes_.c_str() + strings.offset + sym.st_name);
            }
        }
        return names;
    }

    std::string bytes_;
    std::map<std::string, Section> sections_;
    std::vector<Section> byIndex_;
};

// Zero-fills the text to the given size; longer text is cut to it.
std::string Padded(const std::string& text, size_t size) {
    std::string padded = text;
    padded.resize(size, '\0');
    return padded;
}

struct SectionCase {
    const char* name;
    std::string content;
};

void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentificationSection : public testing::TestWithParam<SectionCase> {};

TEST_P(IdentificationSection, HasItsSizeAndContent) {
    ElfFile tap(MERVANE_TAP_PATH);
    std::optional<std::string> bytes = tap.section(GetParam().name);
    ASSERT_TRUE(bytes.has_value()) << GetParam().name;
    EXPECT_EQ(*bytes, GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Tap, IdentificationSection,
    testing::Values(SectionCase{"._tap_header", Padded(std::string("TFAPMIPS\x10\0\0\0", 12), 32)},
                    SectionCase{"._tap_id", std::string("\xEE\x48\x04\x80", 4)},
                    SectionCase{"._tap_program_name", Padded("Mervane v4.26b", 64)},
                    SectionCase{"._tap_description", Padded("List, sort, delete, add, modify timers", 128)}),
    [](const testing::TestParamInfo<SectionCase>& info) {
        std::string name = info.param.name;
        // For "._tap_header" the first character not in "._" is at 2, so substr(1) gives
        // "_tap_header" and the test name "Section_tap_header".
        return "Section" + name.substr(name.find_first_not_of("._") - 1);
    });

TEST(Identification, AuthorIsNamedAndZeroFilled) {
    std::optional<std::string> author = ElfFile(MERVANE_TAP_PATH).section("._tap_author_name");
    ASSERT_TRUE(author.has_value());
    ASSERT_EQ(author->size(), 64u);
    // The name ends at the first zero byte; the comparison below requires every byte after it to
    // be zero.
    std::string name = author->c_str();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(*author, Padded(name, 64));
}

// The build date reads back through the C library as the day the file was built.
TEST(Identification, BuildDateIsTheDayOfTheBuild) {
    std::optional<std::string> info = ElfFile(MERVANE_TAP_PATH).section("._tap_etcinfo");
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->size(), 64u);
    std::string date = info->c_str();
    EXPECT_EQ(*info, Padded(date, 64));
    // A three-letter month, a two-digit day and a four-digit year, separated by spaces, make 11
    // characters.
    ASSERT_EQ(date.size(), 11u) << date;

    struct tm parsed = {};
    const char* end = strptime(date.c_str(), "%b %d %Y", &parsed);
    ASSERT_NE(end, nullptr) << date;
    EXPECT_EQ(*end, '\0');

    struct stat st;
    ASSERT_EQ(stat(MERVANE_TAP_PATH, &st), 0);
    struct tm built;
    localtime_r(&st.st_mtime, &built);
    // The object is compiled shortly before the file is linked (the same or the previous day).
    parsed.tm_isdst = -1;
    // Whole days between the file's modification time and midnight of the stored date; a file
    // built late on the stored day gives just under 1.
    double days = difftime(mktime(&built), mktime(&parsed)) / 86400.0;
    EXPECT_GE(days, 0.0);
    EXPECT_LT(days, 2.0);
}

TEST(Identification, OnlyTheHandShakeIsExported) {
    // The set must equal exactly this one name, so any other defined dynamic symbol fails the
    // test.
    EXPECT_EQ(ElfFile(MERVANE_TAP_PATH).exportedSymbols(), std::set<std::string>{"__TAP_Init_"});
}

} // namespace
