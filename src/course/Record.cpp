#include "course/Record.h"

#include <algorithm>

namespace course {

void Record::Start(const Arguments& arguments) {
    count_ = 0;
    first_ = arguments;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const Text* text = arguments.texts[i];
        texts_[i] = {};
        if (text == nullptr)
            continue;
        texts_[i].length = text->size();
        for (std::size_t position = 1; position <= std::min(text->size(), TextHead); ++position)
            texts_[i].head.AppendCharacter(*text, position);
    }
    // The texts live only as long as the call.
    first_.texts = {};
}

const Record::Entry* Record::At(std::int64_t index) const noexcept {
    if (index < 1 || index > count_ || !Keeps(index, count_))
        return nullptr;
    return &SlotOf(*this, index);
}

} // namespace course
