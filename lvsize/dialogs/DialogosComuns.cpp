/*
 * Forwards validity colouring to the shared helper with Lvsize's invalid background.
 */
#include "DialogosComuns.h"

#include "ValidityColors.h"

namespace lvsize {

namespace lvdlg {

void Colorir(CEditColor& edit, bool valido)
{
    zeldlg::Colorir(edit, valido, zel::ui::kLvsizeInvalidBackground);
}

}  // namespace lvdlg

}  // namespace lvsize
