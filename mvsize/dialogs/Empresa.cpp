/*
 * Builds the company-name dialog from a shared template, made once on first use, keyed to the name
 * edit control.
 */
#include "EmpresaMt.h"

#include "DialogosMtIds.h"

namespace mvsize {

namespace {

const DialogTemplate& Modelo()
{
    static const DialogTemplate modelo = zeldlg::ModeloEmpresa(mvdlg::IDC_NOME_EMPRESA, 42);
    return modelo;
}

}  // namespace

CEmpresa::CEmpresa(CWnd* pParent) : CEmpresaComum(Modelo(), mvdlg::IDC_NOME_EMPRESA, true, pParent) {}

}  // namespace mvsize
