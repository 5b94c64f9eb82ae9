#pragma once
// Dialog 146 "Impressão" with Lvsize's invalid background.

#include "ImpressaoComum.h"
#include "ValidityColors.h"

namespace lvsize {

class CImpressao : public zeldlg::CImpressaoComum {
public:
    explicit CImpressao(CWnd* pParent = nullptr) : CImpressaoComum(zel::ui::kLvsizeInvalidBackground, pParent) {}
};

}  // namespace lvsize
