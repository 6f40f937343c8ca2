// Compiled, never run: a routine fits the tags its course gives, or it does not compile. Each
// variant but Fitting breaks one rule (CMakeLists.txt expects the checker's complaint).

#include "funktionen/CourseText.h"
#include "funktionen/Routine.h"

namespace {

using namespace funktionen;

#if defined(ROUTINE_FITTING)
constexpr Part TheCall = Set("m", "F(n − 1)").Recursive().Runs(Tag::Call);
#elif defined(ROUTINE_UNTAGGED)
constexpr Part TheCall = Set("m", "F(n − 1)").Recursive();
#elif defined(ROUTINE_TWICE)
constexpr Part TheCall = Set("m", "F(n − 1)").Recursive().Runs(Tag::Call, Tag::Return);
#elif defined(ROUTINE_FOREIGN)
constexpr Part TheCall = Set("m", "F(n − 1)").Recursive().Runs(Tag::Call, Tag::Step);
#elif defined(ROUTINE_NOT_CALLING)
constexpr Part TheCall = Set("m", "G(n − 1)").Recursive().Runs(Tag::Call);
#endif

[[maybe_unused]] constexpr auto Checked =
    Function("F", "n", RecursionTags, If("n = 0", Then(Give("1").Runs(Tag::Base))), TheCall,
             Give("n · m").Runs(Tag::Return));

} // namespace
