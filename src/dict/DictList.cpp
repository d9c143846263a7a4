#include "DictList.h"

#include "DictCheck.h"
#include "Dictionary.h"

namespace dict {

std::vector<ListedEntry> ListDictionary(std::FILE* stream) {
    std::rewind(stream);
    const int count = CountEntries(stream);
    std::vector<ListedEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        ReadEntry(stream, k);
        SplitEntry();
        entries.push_back(ListedEntry{k, CurrentWord, CurrentHint});
    }
    return entries;
}

std::string FormatListedEntry(const ListedEntry& entry) {
    return std::to_string(entry.number) + ". " + Printable(entry.word) + " - " +
           Printable(entry.hint);
}

}  // namespace dict
