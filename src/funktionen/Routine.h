#pragma once

// A routine as the lesson writes it, once: its statements as a small structure from which both
// the "Programm" listing and the Struktogramm are drawn, so that the two cannot disagree. A
// statement that an event of a course executes carries that event's tag, and the event names
// the statement by it. Whether every tag a course gives its events names exactly one statement
// is checked as the routine is compiled. No Qt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace funktionen {

// What an event of a course executes.
enum class Tag : std::uint8_t {
    None,   // nothing of the routine: a call of Hofstadter's plain recursion
    Base,   // the base case, on the way down and back
    Call,   // the recursive call, on the way down
    Return, // what a level returns once its call came back
    Start,  // a loop's start, before its first step
    Step,   // a loop's step
    Given,  // Hofstadter Q: a term the definition gives
    Term    // Hofstadter Q: a term computed from the table
};

// One statement. A structure is its statements in reading order, each branch and loop body
// following its head one level deeper.
struct Part {
    enum class Shape : std::uint8_t {
        If,     // "wenn text dann": its branch follows, then perhaps Else and the other one
        Else,   // "sonst"
        For,    // "für text", the counting loop
        While,  // "solange text", the pre-tested loop
        Assign, // "target := text"
        Call,   // "text"
        Return  // "liefere text"
    };
    Shape shape = Shape::Call;
    std::string_view text;
    std::string_view target; // Assign only
    std::uint8_t depth = 0;  // the routine's own statements are 0
    bool recursive = false;  // calls the routine itself
    std::uint16_t tags = 0;  // one bit per Tag

    constexpr bool Has(Tag tag) const { return tag != Tag::None && (tags & Bit(tag)) != 0; }
    // The statement executing events of these tags.
    template <class... Tags> constexpr Part Runs(Tags... executed) const {
        static_assert((std::is_same_v<Tags, Tag> && ...));
        Part part = *this;
        part.tags = static_cast<std::uint16_t>(tags | (Bit(executed) | ...));
        return part;
    }
    // The statement calling the routine itself.
    constexpr Part Recursive() const {
        Part part = *this;
        part.recursive = true;
        return part;
    }
    static constexpr std::uint16_t Bit(Tag tag) {
        return static_cast<std::uint16_t>(1U << static_cast<unsigned>(tag));
    }
};

// Statements in reading order, as the building functions below join them.
template <std::size_t N> struct Block {
    std::array<Part, N> parts{};

    // The block whose head (its "wenn", "für" or "solange") executes events of these tags.
    template <class... Tags> constexpr Block Runs(Tags... executed) const {
        Block block = *this;
        block.parts[0] = block.parts[0].Runs(executed...);
        return block;
    }
};
template <std::size_t N> struct ElseBlock { Block<N> block; };

namespace building {

template <class T> struct Count;
template <> struct Count<Part> : std::integral_constant<std::size_t, 1> {};
template <std::size_t N> struct Count<Block<N>> : std::integral_constant<std::size_t, N> {};

template <std::size_t N> constexpr void Append(Block<N>& to, std::size_t& at, const Part& part) {
    to.parts[at++] = part;
}
template <std::size_t N, std::size_t M>
constexpr void Append(Block<N>& to, std::size_t& at, const Block<M>& from) {
    for (const Part& part : from.parts)
        to.parts[at++] = part;
}
template <std::size_t N, std::size_t M>
constexpr void AppendDeeper(Block<N>& to, std::size_t& at, const Block<M>& from) {
    for (Part part : from.parts) {
        ++part.depth;
        to.parts[at++] = part;
    }
}

} // namespace building

namespace building {

constexpr Part Made(Part::Shape shape, std::string_view text = {}, std::string_view target = {}) {
    Part part;
    part.shape = shape;
    part.text = text;
    part.target = target;
    return part;
}

} // namespace building

constexpr Part Set(std::string_view target, std::string_view value) {
    return building::Made(Part::Shape::Assign, value, target);
}
constexpr Part Invoke(std::string_view call) {
    return building::Made(Part::Shape::Call, call);
}
constexpr Part Give(std::string_view value) {
    return building::Made(Part::Shape::Return, value);
}

// A sequence of statements and blocks.
template <class... Items> constexpr auto Then(const Items&... items) {
    Block<(building::Count<Items>::value + ... + 0)> block;
    std::size_t at = 0;
    (building::Append(block, at, items), ...);
    return block;
}
template <class... Items> constexpr auto Else(const Items&... items) {
    return ElseBlock<(building::Count<Items>::value + ... + 0)>{Then(items...)};
}

// "wenn condition dann … [sonst …]"
template <std::size_t T>
constexpr Block<1 + T> If(std::string_view condition, const Block<T>& then) {
    Block<1 + T> block;
    std::size_t at = 0;
    building::Append(block, at, building::Made(Part::Shape::If, condition));
    building::AppendDeeper(block, at, then);
    return block;
}
template <std::size_t T, std::size_t E>
constexpr Block<2 + T + E> If(std::string_view condition, const Block<T>& then,
                              const ElseBlock<E>& otherwise) {
    Block<2 + T + E> block;
    std::size_t at = 0;
    building::Append(block, at, building::Made(Part::Shape::If, condition));
    building::AppendDeeper(block, at, then);
    building::Append(block, at, building::Made(Part::Shape::Else));
    building::AppendDeeper(block, at, otherwise.block);
    return block;
}

namespace building {

template <std::size_t N> constexpr Block<N> Headed(Block<N> block, Part::Shape shape) {
    block.parts[0].shape = shape;
    return block;
}

} // namespace building

// "für header …", the counting loop; "solange condition …", the pre-tested one.
template <class... Items> constexpr auto For(std::string_view header, const Items&... items) {
    return building::Headed(If(header, Then(items...)), Part::Shape::For);
}
template <class... Items> constexpr auto While(std::string_view condition, const Items&... items) {
    return building::Headed(If(condition, Then(items...)), Part::Shape::While);
}

// A routine: its name, its parameters, its statements, and where a line of its listing after it
// shows how it is called, that line ("für k := 3 bis A: Q(k)").
struct Routine {
    std::string_view name;       // "KapitalRek"
    std::string_view parameters; // "n, K0, p"
    std::span<const Part> parts;
    std::string_view caller;

    // The statement that executes events of `tag`; parts.size() where none does.
    constexpr std::size_t Find(Tag tag) const {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].Has(tag))
                return i;
        return parts.size();
    }
    // The head of the statement at `index`: "K := K0", "liefere K0", "wenn n ≤ 0",
    // "für Jahr := 1 bis n", "solange a > 0", "sonst".
    std::string Statement(std::size_t index) const;
    // "KapitalRek(n, K0, p)"
    std::string Heading() const;
};

// The listing's lines: "funktion KapitalRek(n, K0, p)", then each statement indented by two
// spaces a level; a "wenn" with one simple statement and no "sonst" on one line ("wenn n ≤ 0
// dann liefere K0"); the caller's line last. `lineOf[i]` is the line (from 1) showing part i.
struct Listing {
    std::vector<std::string> lines;
    std::vector<std::size_t> lineOf;
};
Listing ListingOf(const Routine& routine);

// A routine's statements checked as it is compiled: each of `told`, the tags a course gives its
// events, names exactly one statement, and no statement carries another; a statement marked as
// recursive calls the routine by its name. Anything else does not compile.
template <std::size_t N> struct WrittenRoutine {
    std::string_view name;
    std::string_view parameters;
    Block<N> block;
    std::string_view caller;

    constexpr operator Routine() const { return {name, parameters, block.parts, caller}; }
    // The same routine with a line after it that calls it.
    constexpr WrittenRoutine CalledBy(std::string_view line) const {
        WrittenRoutine written = *this;
        written.caller = line;
        return written;
    }
};

namespace building {

// Not a constant expression: a routine that calls it does not compile.
inline void Unfit(const char* /*why*/) {}

constexpr bool Contains(std::string_view text, std::string_view name) {
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1))
        if (at + name.size() < text.size() && text[at + name.size()] == '(')
            return true;
    return false;
}

} // namespace building

template <std::size_t Told, class... Items>
consteval auto Function(std::string_view name, std::string_view parameters,
                        const std::array<Tag, Told>& told, const Items&... items) {
    WrittenRoutine<(building::Count<Items>::value + ... + 0)> written{
        name, parameters, Then(items...), {}};
    std::uint16_t allowed = 0;
    for (const Tag tag : told) {
        std::size_t naming = 0;
        for (const Part& part : written.block.parts)
            naming += part.Has(tag) ? 1U : 0U;
        if (naming != 1)
            building::Unfit("a tag of the course names no statement, or more than one");
        allowed = static_cast<std::uint16_t>(allowed | Part::Bit(tag));
    }
    for (const Part& part : written.block.parts) {
        if ((part.tags & ~allowed) != 0)
            building::Unfit("a statement carries a tag the course never gives");
        if (part.recursive && !building::Contains(part.text, name))
            building::Unfit("a statement marked as recursive does not call the routine");
    }
    return written;
}

} // namespace funktionen
