#include "funktionen/NumberText.h"

#include "course/Record.h"
#include "funktionen/ResultText.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <algorithm>

namespace funktionen {

using course::Record;
using platform::CountToStr;

std::string NumberText::Real(double value) const {
    return platform::FloatToStr(value, separator_);
}

std::string NumberText::Whole(std::int64_t value) {
    return platform::IntToStr(value);
}

std::string NumberText::List(std::initializer_list<std::string> items) const {
    return List(std::vector<std::string>(items));
}

std::string NumberText::List(const std::vector<std::string>& items) const {
    const char* const between = separator_ == U',' ? "; " : ", ";
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : between) + item;
    return out;
}

std::string Quoted(const platform::Text& head, std::size_t length) {
    return "„" + AbridgedText(head, length, "“");
}

void AppendHead(platform::Text& out, const platform::Text& from, std::size_t count) {
    for (std::size_t position = 1;
         position <= std::min(count, from.size()) && out.size() < Record::TextHead; ++position)
        out.AppendCharacter(from, position);
}

} // namespace funktionen
