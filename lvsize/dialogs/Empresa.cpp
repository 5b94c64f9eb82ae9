/*
 * Builds the company dialog on a shared company template bound to the company-name edit; the
 * template is made once and reused.
 */
#include "Empresa.h"

#include "DialogosIds.h"

namespace lvsize {

namespace {

const DialogTemplate& Modelo()
{
    static const DialogTemplate modelo = zeldlg::ModeloEmpresa(lvdlg::IDC_NOME_EMPRESA, 32);
    return modelo;
}

}  // namespace

CEmpresa::CEmpresa(CWnd* pParent) : CEmpresaComum(Modelo(), lvdlg::IDC_NOME_EMPRESA, false, pParent) {}

}  // namespace lvsize
