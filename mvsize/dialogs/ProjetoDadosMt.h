#pragma once
// Dialog 143 "Dados do projeto" with Mvsize's labels.

#include "ProjetoDadosComum.h"

namespace mvsize {

class CProjeto_dados : public zeldlg::CProjetoDadosComum {
public:
    explicit CProjeto_dados(CWnd* pParent = nullptr);
};

}  // namespace mvsize
