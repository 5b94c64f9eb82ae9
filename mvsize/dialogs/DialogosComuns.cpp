/*
 * Binds the shared edit-box colouring to Mvsize's own invalid background colour.
 */
#include "DialogosComunsMt.h"

#include "ValidityColors.h"

namespace mvsize {

namespace mvdlg {

void Colorir(CEditColor& edit, bool valido)
{
    zeldlg::Colorir(edit, valido, zel::ui::kMvsizeInvalidBackground);
}

}  // namespace mvdlg

}  // namespace mvsize
