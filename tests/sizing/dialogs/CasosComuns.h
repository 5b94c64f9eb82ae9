#pragma once
// Cases of the company, project-data and print-options dialogs that behave alike in both programs (the
// shared dialog bases), written once and run by each program's test of the same name on its own dialog class
// and template.

#include "AppContext.h"
#include "CircuitoSelecionadoComum.h"
#include "DialogosComunsIds.h"
#include "HeadlessHost.h"
#include "ProjetoAtivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dlgcasos {

using namespace zeldlg::ids;
using dlgtest::Fundo;
using dlgtest::kBranco;
using dlgtest::Put;

// Saved twice, the project data is one row; reopened, the dialog shows it again (campo: a field checked
// then, with its text).
template <class ProjetoDados>
void SalvarDadosDuasVezes(dlgtest::ProjetoSemTela& p, int campo, const std::string& texto)
{
    for (const char* revisao : {"1", "2"}) {
        ProjetoDados dlg;
        const int r = p.host.Run(dlg, [&](DialogDriver& d) {
            Put(d, IDC_CLIENTE, "Usina São João - cliente final");  // 20 characters kept
            Put(d, IDC_RESPONSAVEL, "Eng. D'Ávila");
            Put(d, IDC_COMENTARIO, "Primeira linha\nsegunda; [obs]");
            Put(d, IDC_DATA_CRIACAO, "03/04/2023");
            Put(d, IDC_NUMERO_REVISAO, revisao);
            d.Click(IDOK);
        });
        EXPECT_EQ(r, IDOK);
    }
    EXPECT_EQ(p.Q("SELECT COUNT(*) FROM projeto"), "1");
    EXPECT_EQ(p.Q("SELECT projeto_cliente||'|'||projeto_responsavel||'|'||projeto_numero_revisao FROM projeto"),
              "Usina São João - cli|Eng. D'Ávila|2");
    EXPECT_EQ(p.Q("SELECT projeto_comentario FROM projeto"), "Primeira linha\nsegunda; [obs]");
    ProjetoDados dlg;
    p.host.Run(dlg, [&](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_DATA_CRIACAO), "03/04/2023");
        EXPECT_EQ(d.Text(campo), texto);
        EXPECT_EQ(d.Text(IDC_NUMERO_REVISAO), "  2");
        d.Escape();
    });
}

// A save the database refuses is reported, logged, and leaves the dialog open with nothing written.
template <class ProjetoDados>
void FalhaAoSalvarDados(dlgtest::ProjetoSemTela& p)
{
    p.Sql("CREATE TRIGGER falha BEFORE INSERT ON projeto BEGIN SELECT RAISE(ABORT, 'falha'); END");
    ProjetoDados dlg;
    const int r = p.host.Run(dlg, [](DialogDriver& d) {
        Put(d, IDC_CLIENTE, "Cliente");
        d.Click(IDOK);
        EXPECT_FALSE(d.Ended());
        d.Escape();
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.Q("SELECT COUNT(*) FROM projeto"), "0");
    EXPECT_NE(p.Log().find("CProjeto_dados::OnOK"), std::string::npos);
}

// The company file's folder goes away while the dialog is open: OK reports it, the dialog stays, and the
// old file is what there was (idNome: the program's company-name field).
template <class Empresa>
void FalhaAoGravarEmpresa(dlgtest::ProjetoSemTela& p, int idNome)
{
    const std::string pasta = p.dir.File("sumida");
    std::filesystem::create_directory(pasta);
    zeldlg::SetCompanyFile(pasta + "/empresa.zel");
    std::ofstream(pasta + "/empresa.zel", std::ios::binary) << "Antiga";
    Empresa dlg;
    p.host.Run(dlg, [&](DialogDriver& d) {
        EXPECT_EQ(d.Text(idNome), "Antiga");
        std::filesystem::rename(pasta, pasta + "2");  // nothing can be written where the file was
        Put(d, idNome, "Nova");
        d.Click(IDOK);
        EXPECT_FALSE(d.Ended());
        d.Escape();
    });
    ASSERT_EQ(p.host.messages.size(), 1u);
    // Where, and why.
    EXPECT_EQ(p.host.messages[0].text, "Não foi possível gravar o nome da empresa em \"" + pasta +
                                           "/empresa.zel\": O arquivo ou a pasta não existe.");
    EXPECT_EQ(zeltest::ReadFile(pasta + "2/empresa.zel"), "Antiga");
    EXPECT_FALSE(std::filesystem::exists(pasta));
}

// The labels of the dialog's template, in their order.
template <class Dialogo>
void RotulosDoModelo(std::vector<std::string>& rotulos)
{
    Dialogo dlg;
    ASSERT_NE(dlg.GetTemplate(), nullptr);
    for (const ControlTemplate& c : dlg.GetTemplate()->controls)
        if (c.id == IDC_STATIC)
            rotulos.push_back(c.label);
}

// A new project shows today's date; OK waits for a real date and does nothing before it; the date field is
// never coloured. Nothing is written without OK.
template <class ProjetoDados>
void SoUmaDataRealHabilitaOk(dlgtest::ProjetoSemTela& p)
{
    ProjetoDados dlg;
    p.host.Run(dlg, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_DATA_CRIACAO), "17/05/2024");
        EXPECT_TRUE(d.Enabled(IDOK));
        for (const char* data : {"31/02/2024", "00/01/2024", "15/13/2024", "01/01/1900", ""}) {
            Put(d, IDC_DATA_CRIACAO, data);
            EXPECT_FALSE(d.Enabled(IDOK)) << data;
            d.Click(IDOK);
            EXPECT_FALSE(d.Ended()) << data;
        }
        Put(d, IDC_DATA_CRIACAO, "29/02/2024");
        EXPECT_TRUE(d.Enabled(IDOK));
        EXPECT_EQ(Fundo(d, IDC_DATA_CRIACAO), kBranco);  // the date is not coloured
        d.Escape();
    });
    EXPECT_EQ(p.Q("SELECT COUNT(*) FROM projeto"), "0");
}

// The print options open on one copy of all pages; OK needs copies > 0 and, for a range, 0 < first <= last
// (U5); a field OK waits for shows the program's invalid colour, a good one white.
template <class Impressao>
void UmaCopiaEIntervaloDePaginas(COLORREF invalido)
{
    CAppContext contexto;
    HeadlessHost host(contexto);
    ScopedAppContext escopo(contexto);
    Impressao dlg;
    int r = host.Run(dlg, [invalido](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_NUMERO_COPIAS), "1");
        EXPECT_TRUE(d.Checked(IDC_TODAS));
        EXPECT_FALSE(d.Enabled(IDC_PAGINA_INICIAL));
        EXPECT_TRUE(d.Enabled(IDOK));
        Put(d, IDC_NUMERO_COPIAS, "0");
        EXPECT_FALSE(d.Enabled(IDOK));
        EXPECT_EQ(Fundo(d, IDC_NUMERO_COPIAS), invalido);
        Put(d, IDC_NUMERO_COPIAS, "2");
        EXPECT_EQ(Fundo(d, IDC_NUMERO_COPIAS), kBranco);
        d.Click(IDC_DE);
        EXPECT_TRUE(d.Enabled(IDC_PAGINA_INICIAL));
        EXPECT_FALSE(d.Enabled(IDOK));  // no pages yet
        EXPECT_EQ(Fundo(d, IDC_PAGINA_INICIAL), invalido);
        struct Caso {
            const char *de, *ate;
            bool ok;
        };
        for (const Caso& c : {Caso{"3", "2", false}, Caso{"0", "2", false}, Caso{"2", "0", false},
                              Caso{"2", "2", true}, Caso{"1", "5", true}}) {
            Put(d, IDC_PAGINA_INICIAL, c.de);
            Put(d, IDC_PAGINA_FINAL, c.ate);
            EXPECT_EQ(d.Enabled(IDOK), c.ok) << c.de << "-" << c.ate;
        }
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(dlg.m_nIntervalo, 1);
    EXPECT_EQ(dlg.m_nCopias, 2);
    EXPECT_EQ(dlg.m_nPaginaInicial, 1);
    EXPECT_EQ(dlg.m_nPaginaFinal, 5);

    Impressao todas;
    r = host.Run(todas, [](DialogDriver& d) {
        d.Click(IDC_DE);
        Put(d, IDC_PAGINA_INICIAL, "9");
        Put(d, IDC_PAGINA_FINAL, "1");
        d.Click(IDC_TODAS);  // the range no longer counts
        EXPECT_TRUE(d.Enabled(IDOK));
        d.Click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(todas.m_nIntervalo, 0);
    EXPECT_EQ(todas.m_nCopias, 1);
}

}  // namespace dlgcasos
