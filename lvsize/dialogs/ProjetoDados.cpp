/*
 * Builds the project-data dialog on the shared template with four Lvsize field labels; the
 * template is made once and reused by every instance.
 */
#include "ProjetoDados.h"

namespace lvsize {

namespace {

const DialogTemplate& Modelo()
{
    static const DialogTemplate modelo = zeldlg::ModeloProjetoDados(
        {"&Responsável:", "&Data de criação:", "&Número de revisão:", "C&omentário:"});
    return modelo;
}

}  // namespace

CProjeto_dados::CProjeto_dados(CWnd* pParent) : CProjetoDadosComum(Modelo(), pParent) {}

}  // namespace lvsize
