/*
 * Chains two completion actions by moving both into one closure; if the first throws, the second
 * is skipped.
 */
#include "tween/operation.h"

namespace PlindoUtilities {

CompletionAction CombineActions(CompletionAction first, CompletionAction second) {
    if (!first) return second;
    if (!second) return first;
    return [a = std::move(first), b = std::move(second)] {
        a();
        b();
    };
}

}  // namespace PlindoUtilities
