/*
 * Copies the few text characters a palindrome course keeps, and looks up recorded entries by their
 * 1-based index for reading.
 */
#include "platform/core/Course.h"

#include <algorithm>

namespace platform {

namespace {

// At most Course::ShownCharacters characters of `source`: from the first one on, or from
// position `last` backwards.
Text FirstCharacters(const Text& source) {
    Text kept;
    for (std::size_t position = 1; position <= std::min(source.size(), Course::ShownCharacters);
         ++position)
        kept.AppendCharacter(source, position);
    return kept;
}

Text CharactersBackwards(const Text& source, std::size_t last) {
    Text kept;
    // Testing `position >= 1` first ends the unsigned countdown at zero, so `last` 0 gives an
    // empty text; `last` 30 takes 30 down to 11.
    for (std::size_t position = last; position >= 1 && last - position < Course::ShownCharacters;
         --position)
        kept.AppendCharacter(source, position);
    return kept;
}

} // namespace

void Course::StartPalindrom(Routine routine, const Text& s, const Text& acc) {
    Start(routine, 0, 0);
    texts_.sLength = s.size();
    texts_.accLength = acc.size();
    texts_.sHead = FirstCharacters(s);
    texts_.accHead = FirstCharacters(acc);
    // Lengths 5 and 2 start the mirror at s[3]; the min keeps a longer acc from wrapping the
    // subtraction.
    texts_.mirrored = CharactersBackwards(s, s.size() - std::min(acc.size(), s.size()));
}

const Course::Entry* Course::At(std::int64_t index) const noexcept {
    // Shown alone would accept index 0, which SlotOf would turn into head_[-1]; with 30 recorded,
    // 11 to 20 give nullptr.
    if (index < 1 || index > count_ || !Shown(index, count_))
        return nullptr;
    return &SlotOf(*this, index);
}

} // namespace platform
