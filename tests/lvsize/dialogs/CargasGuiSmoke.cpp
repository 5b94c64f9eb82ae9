// The load, motor, device, economic, company, project-data and print dialogs on a virtual screen, each
// shown once and saved as a PNG into <build>/screenshots/lvsize-cargas.
#include "Carga.h"
#include "CargaCorrente.h"
#include "CargaMotor.h"
#include "CircuitoSelecionado.h"
#include "DialogosIds.h"
#include "DimensionamentoEconomico.h"
#include "DispositivoProtecao.h"
#include "Empresa.h"
#include "Impressao.h"
#include "ProjetoAtivo.h"
#include "ProjetoDados.h"
#include "SmokeSupport.h"

#include <gtest/gtest.h>
#include <wx/init.h>

using namespace lvsize;

using namespace lvdlg;

namespace {

// Wraps the screenshot in EXPECT rather than ASSERT, so a failed capture is reported under its own
// name and the remaining dialogs still run.
void Shot(wxWindow* w, const std::string& nome)
{
    EXPECT_TRUE(smoke::Foto(w, ZEL_SCREENSHOT_DIR, nome)) << nome;
}

// Samples the colour shown inside a widget of the top-level window, passing the same screenshot
// directory that Shot uses.
wxColour CorDentro(wxWindow* top, wxWindow* widget)
{
    return smoke::CorDentro(top, widget, ZEL_SCREENSHOT_DIR);
}

using smoke::Perto;

// The fixture sets up the project that the test fills through projeto and the temporary directory
// reached through dir, for the lvsize program and the file projeto.lvp.
class CargasGui : public ::testing::Test, protected dlgtest::ProjetoNaTela {
protected:
    CargasGui() : ProjetoNaTela(dlgtest::kLvsize, "projeto.lvp") {}
};

}  // namespace

TEST_F(CargasGui, EveryDialogShowsOnce)
{
    // ASSERT ends the test here if the locale or wx cannot be set up, because every later step
    // opens real dialogs.
    ASSERT_TRUE(zel::wx::UsePortugueseLocale());
    ASSERT_TRUE(smoke::IniciarWx("lvsize_cargas_gui"));

    // Circuit 1 carries both voltages, a breaker factor of 0.95 and a device code. Circuit 2 gives
    // only a phase-phase voltage of 24 and is the circuit used below for the direct-current loads.
    projeto.Execute("INSERT INTO circuito(circuito_sequencial,circuito_codigo,sistema_codigo,circuito_tensao_fase_fase,"
                    "circuito_tensao_fase_neutro,circuito_fator_correcao_disjuntor,dispositivo_protecao_codigo) "
                    "VALUES(1,'QD1',3,380,220,0.95,2)");
    projeto.Execute("INSERT INTO circuito(circuito_sequencial,circuito_codigo,sistema_codigo,circuito_tensao_fase_fase) "
                    "VALUES(2,'CC',2,24)");
    // These inserts are positional, so they depend on the column order of the carga and motor
    // tables.
    projeto.Execute("INSERT INTO carga VALUES(1,1,1.0,10,100,0.92),(1,2,0.7,4,1500,0.8)");
    projeto.Execute("INSERT INTO motor VALUES(1,1,2,10.5,0.85,7.5,63,0.35),(1,2,1,4,0.8,3,0,0)");
    // Points the company file into the test directory so the name typed into IDD_EMPRESA can be
    // read back further down. The setting is restored after the block.
    SetCompanyFile(dir.File("empresa.zel"));
    {
        // The host and the scoped context live only inside this block, so they are destroyed
        // before wxEntryCleanup runs.
        zel::wx::WxHost host(Program::Lvsize);
        host.Install(contexto);
        ScopedAppContext escopo(contexto);

        // passos maps a dialog id to the script run when that dialog shows. Each script must be in
        // place before the DoModal that leads to it. Assigning an id again replaces its script for
        // the next section.
        smoke::Passos passos;
        smoke::Seguir(host, passos);

        // Alternating-current loads: the current dialog, its list and a new line with invalid fields.
        passos[IDD_CARGA_CORRENTE] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "carga-corrente");
            EXPECT_FALSE(w.Model().GetDlgItem(IDC_CORRENTE)->IsWindowEnabled());
            // From the current dialog, Calculate leads to the load list, and the list's Include
            // button leads to the inclusion dialog. The scripts for those two dialogs are the ones
            // that follow.
            w.Model().UserClickButton(IDC_CALCULAR_CORRENTE);
            w.Model().UserCancel();
        };
        passos[IDD_CARGA] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "carga");
            w.Model().UserClickButton(IDC_INCLUIR);
            w.Model().UserCancel();
        };
        passos[IDD_CARGA_INCLUSAO] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "carga-inclusao");
            // Perto compares with a tolerance, because the colour is sampled from the rendered
            // widget.
            EXPECT_TRUE(Perto(CorDentro(&w, w.WidgetOf(IDC_QUANTIDADE_CARGAS)), zel::ui::kLvsizeInvalidBackground))
                << "an empty quantity shows in the invalid colour";
            EXPECT_FALSE(w.Model().GetDlgItem(IDOK)->IsWindowEnabled());
            w.Model().UserCancel();
        };
        {
            // The selection lasts only for this block, so each section can run the same dialog
            // class on another circuit.
            ScopedCircuitoSelecionado sel(1);
            CCarga_corrente dlg;
            dlg.DoModal();
        }

        // Direct-current loads.
        passos[IDD_CARGA_CORRENTE] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "carga-corrente-cc");
            w.Model().UserClickButton(IDC_CALCULAR_CORRENTE);
            w.Model().UserCancel();
        };
        // On circuit 2 the same Calculate button leads to the direct-current list instead of
        // IDD_CARGA.
        passos[IDD_CORRENTE_CONTINUA] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "corrente-continua");
            w.Model().UserClickButton(IDC_INCLUIR);
            w.Model().UserCancel();
        };
        passos[IDD_CORRENTE_CONTINUA_INCLUSAO] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "corrente-continua-inclusao");
            w.Model().UserCancel();
        };
        {
            ScopedCircuitoSelecionado sel(2);
            CCarga_corrente dlg;
            dlg.DoModal();
        }

        // Motors, the device, the economic inputs.
        passos[IDD_CARGA_MOTOR] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "carga-motor");
            w.Model().UserClickButton(IDC_EDITAR);
            w.Model().UserCancel();
        };
        passos[IDD_MOTORES_INCLUSAO] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "motores-inclusao");
            w.Model().UserCancel();
        };
        passos[IDD_DISPOSITIVO_PROTECAO] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "dispositivo-protecao");
            w.Model().UserClickButton(IDC_FUSIVEL);
            // A second capture after the switch to fuses records the layout that the radio button
            // changes.
            Shot(&w, "dispositivo-protecao-fusivel");
            w.Model().UserCancel();
        };
        passos[IDD_DIMENSIONAMENTO_ECONOMICO] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "dimensionamento-economico");
            w.Model().UserCancel();
        };
        {
            // The three dialogs run one after another under the same selected circuit 1.
            ScopedCircuitoSelecionado sel(1);
            CCarga_motor motores;
            motores.DoModal();
            CDispositivo_protecao dispositivo;
            dispositivo.DoModal();
            CDimensionamento_economico economico;
            economico.DoModal();
        }

        // Company, project data, print options: the company name is written through the screen.
        passos[IDD_EMPRESA] = [&](zel::wx::WxDialog& w) {
            // The name is written before OK, so the dialog saves it to the company file checked
            // below.
            w.Model().SetDlgItemText(IDC_NOME_EMPRESA, "Usina São João");
            Shot(&w, "empresa");
            w.Model().UserClickButton(IDOK);
        };
        passos[IDD_PROJETO_DADOS] = [&](zel::wx::WxDialog& w) {
            Shot(&w, "projeto-dados");
            w.Model().UserCancel();
        };
        passos[IDD_IMPRESSAO] = [&](zel::wx::WxDialog& w) {
            w.Model().UserClickButton(IDC_DE);
            Shot(&w, "impressao");
            w.Model().UserCancel();
        };
        CEmpresa empresa;
        EXPECT_EQ(empresa.DoModal(), IDOK);
        EXPECT_EQ(zeltest::ReadFile(dir.File("empresa.zel")), "Usina São João");
        CProjeto_dados dados;
        dados.DoModal();
        CImpressao impressao;
        impressao.DoModal();
    }
    // Restores the plain company file name so the setting does not keep pointing into this test's
    // directory.
    SetCompanyFile("empresa.zel");
    // Shuts wx down, pairing the IniciarWx call at the start of the test.
    wxEntryCleanup();
}
