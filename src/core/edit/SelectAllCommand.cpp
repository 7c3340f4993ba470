#include "core/edit/SelectAllCommand.h"

namespace byteloom {

EditOutcome SelectAllCommand(std::int64_t size)
{
    if (size <= 0)
        return {};
    return {CaretPlacement{0, size - 1, false}};
}

}  // namespace byteloom
