/*
 * Builds Protdev's dialogs, menu, toolbar, accelerators and strings as data and registers them
 * into a resource set of its own. Each Make function returns one DialogTemplate whose controls are
 * placed by row and column; the results are kept in constants built once at static initialisation.
 * RegisterProtdevResources makes the set current on every call and fills it only on the first. The
 * masks in these templates decide which digits each edit accepts, and they match the precision the
 * library writes for the same values.
 */
#include "ProtdevResources.h"

#include "Menu.h"
#include "ResourceSet.h"
#include "resource.h"

namespace protdev {

namespace {

// A label, a masked edit with what it accepts, and its unit on one row.
void Field(std::vector<ControlTemplate>& c, int row, const std::string& label, int id, const std::string& mask,
           const std::string& unit, const std::string& rule, int width = 10)
{
    // Label in column 0, the right-aligned edit with its rule text in column 1, and the unit in
    // column 2; an empty unit, as for alfa, leaves column 2 empty.
    c.push_back(Label(label, row, 0));
    c.push_back(MaskedEdit(id, mask, row, 1).Rule(rule).Width(width).Style(tmpl::AlignRight));
    if (!unit.empty())
        c.push_back(Label(unit, row, 2));
}

DialogTemplate MakeDisjuntor()
{
    DialogTemplate t{IDD_DISJUNTOR, "Disjuntor", {}};
    auto& c = t.controls;
    c.push_back(Label("&Descrição :", 0, 0));
    // Thirty characters, the same limit the fuse dialog checks with DDV_MaxChars; Span(2) lets the
    // edit cover columns 1 and 2.
    c.push_back(Edit(IDC_DESCRICAO, 0, 1).Rule("Dê uma descrição ao disjuntor.").MaxLength(30).Width(30).Span(2));
    c.push_back(Label("Tensão :", 1, 0));
    c.push_back(MaskedEdit(IDC_TENSAO, "####", 1, 1).Rule("Maior que 0 V.").Width(6).Style(tmpl::AlignRight));
    c.push_back(Label("V", 1, 2));
    c.push_back(GroupBox(IDC_GRUPO_CORRENTES, "&Correntes nominais", 2, 0).Span(3));
    // Sorted orders the rows by their text, which the dialog's right-aligned numbers turn into
    // numeric order; Span(1, 4) sets the list beside the four buttons of rows 0 to 3.
    c.push_back(ListBox(IDC_CORRENTES, 0, 0)
                    .In(IDC_GRUPO_CORRENTES)
                    .Sorted()
                    .Style(tmpl::Monospace)
                    .Width(10)
                    .Height(7)
                    .Span(1, 4));
    c.push_back(PushButton(IDC_INCLUIR, "&Incluir", 0, 1).In(IDC_GRUPO_CORRENTES).Style(tmpl::Expand));
    c.push_back(PushButton(IDC_ALTERAR, "&Alterar", 1, 1).In(IDC_GRUPO_CORRENTES).Style(tmpl::Expand));
    c.push_back(PushButton(IDC_EXCLUIR, "&Excluir", 2, 1).In(IDC_GRUPO_CORRENTES).Style(tmpl::Expand));
    c.push_back(PushButton(IDC_PONTOS_CURVA, "&Pontos da curva", 3, 1).In(IDC_GRUPO_CORRENTES).Style(tmpl::Expand));
    c.push_back(CancelButton());
    c.push_back(OkButton());
    return t;
}

DialogTemplate MakeDisjuntorCorrenteNominal()
{
    DialogTemplate t{IDD_DISJUNTOR_CORRENTE_NOMINAL, "Corrente nominal - Disjuntor", {}};
    auto& c = t.controls;
    // One rule text shared by the seven magnetic fields that carry a decimal.
    const std::string kMagnetico = "Maior que 0 quando há corrente mínima de atuação.";
    Field(c, 0, "&Corrente nominal :", IDC_CORRENTE_NOMINAL, "####", "A", "Maior que 0 A.");
    Field(c, 1, "Corrente para t=5s :", IDC_CORRENTE_T5S, "#####", "A", "Maior que 0 A.");
    Field(c, 2, "Corrente de ruptura :", IDC_CORRENTE_RUPTURA, "#######", "A", "Maior que 0 A.");
    Field(c, 3, "Alfa :", IDC_ALFA, "#.###", "", "Maior que 0.");
    // The minimum current is the only magnetic value typed without a decimal, written by the
    // library with %9.0f, and 0 in it means no magnetic data.
    Field(c, 4, "Corrente &mínima de atuação :", IDC_CORRENTE_MINIMA_ATUACAO, "#########", "A",
          "0 ou mais (0: sem atuação magnética).");
    // "#######.#" keeps one decimal, matching the %9.1f the library writes for these values.
    Field(c, 5, "&I2t da corrente mínima de atuação :", IDC_I2T_CORRENTE_MINIMA, "#######.#", "A²sec", kMagnetico);
    Field(c, 6, "&Limiar de atuação magnética :", IDC_LIMIAR_MAGNETICO, "#######.#", "A", kMagnetico);
    Field(c, 7, "I&2t térmico do limiar de atuação magnética :", IDC_I2T_TERMICO_LIMIAR, "#######.#", "A²sec",
          kMagnetico);
    Field(c, 8, "I2&t magnético do limiar de atuação magnética :", IDC_I2T_MAGNETICO_LIMIAR, "#######.#", "A²sec",
          kMagnetico);
    Field(c, 9, "C&orrente de capacidade de interrupção magnética :", IDC_CORRENTE_CAPACIDADE, "#######.#", "A",
          kMagnetico);
    Field(c, 10, "I2t &da corrente capac. interrupção magnética :", IDC_I2T_CORRENTE_CAPACIDADE, "#######.#",
          "A²sec", kMagnetico);
    Field(c, 11, "Corrente mí&nima de atuação magnética :", IDC_CORRENTE_MINIMA_MAGNETICA, "#######.#", "A",
          kMagnetico);
    c.push_back(CancelButton());
    c.push_back(OkButton());
    return t;
}

DialogTemplate MakeDisjuntorCurva()
{
    // No Cancel button: Esc still cancels.
    DialogTemplate t{IDD_DISJUNTOR_CURVA, "Disjuntor - pontos da curva", {}};
    auto& c = t.controls;
    c.push_back(Label("&Corrente / I2t", 0, 0));
    // Kept in the order of the points' currents by the dialog itself, not by the text.
    c.push_back(ListBox(IDC_PONTOS, 1, 0).Width(20).Height(10).Span(1, 4).Style(tmpl::Monospace));
    c.push_back(PushButton(IDC_INCLUIR, "&Incluir", 1, 1).Style(tmpl::Expand));
    c.push_back(PushButton(IDC_ALTERAR, "&Alterar", 2, 1).Style(tmpl::Expand));
    c.push_back(PushButton(IDC_EXCLUIR, "&Excluir", 3, 1).Style(tmpl::Expand));
    c.push_back(OkButton());
    return t;
}

DialogTemplate MakeDisjuntorCurvaInclusao()
{
    DialogTemplate t{IDD_DISJUNTOR_CURVA_INCLUSAO, "Definição dos pontos da curva I2t", {}};
    auto& c = t.controls;
    // Both values are typed as whole numbers: up to six digits for the current and nine for I²t.
    Field(c, 0, "&Corrente :", IDC_CURVA_CORRENTE, "######", "A", "Maior que 0 A.");
    Field(c, 1, "&I2t correspondente :", IDC_CURVA_I2T, "#########", "A²s", "Maior que 0 A²s.");
    c.push_back(CancelButton());
    c.push_back(OkButton());
    return t;
}

DialogTemplate MakeFusivel()
{
    DialogTemplate t{IDD_FUSIVEL, "Fusível", {}};
    auto& c = t.controls;
    c.push_back(Label("&Descrição :", 0, 0));
    // The fuse dialog has two columns, so the edit needs no Span and the group below spans 2 where
    // the breaker's spans 3.
    c.push_back(Edit(IDC_DESCRICAO, 0, 1).Rule("Dê uma descrição ao fusível.").MaxLength(30).Width(30));
    c.push_back(GroupBox(IDC_GRUPO_CORRENTES, "&Correntes nominais", 1, 0).Span(2));
    c.push_back(ListBox(IDC_CORRENTES, 0, 0)
                    .In(IDC_GRUPO_CORRENTES)
                    .Sorted()
                    .Style(tmpl::Monospace)
                    .Width(10)
                    .Height(6)
                    .Span(1, 4));  // the fourth row takes the list's extra height
    c.push_back(PushButton(IDC_INCLUIR, "&Incluir", 0, 1).In(IDC_GRUPO_CORRENTES).Style(tmpl::Expand));
    // Here Excluir takes row 1 and Alterar row 2, the reverse of the breaker dialog's rows.
    c.push_back(PushButton(IDC_EXCLUIR, "&Excluir", 1, 1).In(IDC_GRUPO_CORRENTES).Style(tmpl::Expand));
    c.push_back(PushButton(IDC_ALTERAR, "&Alterar", 2, 1).In(IDC_GRUPO_CORRENTES).Style(tmpl::Expand));
    c.push_back(CancelButton());
    c.push_back(OkButton());
    return t;
}

DialogTemplate MakeFusivelCorrenteNominal()
{
    DialogTemplate t{IDD_FUSIVEL_CORRENTE_NOMINAL, "Corrente nominal - fusível", {}};
    auto& c = t.controls;
    // The same masks as CFusivel_corrente_nominal::OnInitDialog sets, with the rupture current in
    // the row above the t=5s current.
    Field(c, 0, "&Corrente nominal :", IDC_CORRENTE_NOMINAL, "####", "A", "Maior que 0 A.");
    Field(c, 1, "C&orrente de ruptura :", IDC_CORRENTE_RUPTURA, "#######", "A", "Maior que 0 A.");
    Field(c, 2, "Co&rrente para t=5s :", IDC_CORRENTE_T5S, "#####", "A", "Maior que 0 A.");
    Field(c, 3, "&Alfa :", IDC_ALFA, "#.###", "", "Maior que 0.");
    c.push_back(CancelButton());
    c.push_back(OkButton());
    return t;
}

DialogTemplate MakeSplash()
{
    // One picture and no caption: the splash shows only the bitmap.
    DialogTemplate t{IDD_SPLASH, "", {Picture(IDC_SPLASH_PICTURE, IDB_SPLASH, 0, 0)}};
    t.style = tmpl::NoCaption;
    return t;
}

}  // namespace

const DialogTemplate kDisjuntorTemplate = MakeDisjuntor();
const DialogTemplate kDisjuntorCorrenteNominalTemplate = MakeDisjuntorCorrenteNominal();
const DialogTemplate kDisjuntorCurvaTemplate = MakeDisjuntorCurva();
const DialogTemplate kDisjuntorCurvaInclusaoTemplate = MakeDisjuntorCurvaInclusao();
const DialogTemplate kFusivelTemplate = MakeFusivel();
const DialogTemplate kFusivelCorrenteNominalTemplate = MakeFusivelCorrenteNominal();
const DialogTemplate kSplashTemplate = MakeSplash();

void RegisterProtdevResources()
{
    // Protdev's own resource set: selected at every start, filled at the first.
    static ResourceSet conjunto;
    // Selected before the done check, so every call makes this set current, even after the first
    // call has filled it.
    UseResources(conjunto);
    static bool done = false;
    // Later calls return here, so no template, menu or string is registered twice.
    if (done)
        return;
    done = true;
    for (const DialogTemplate* t : {&kDisjuntorTemplate, &kDisjuntorCorrenteNominalTemplate, &kDisjuntorCurvaTemplate,
                                    &kDisjuntorCurvaInclusaoTemplate, &kFusivelTemplate,
                                    &kFusivelCorrenteNominalTemplate, &kSplashTemplate})
        RegisterDialogTemplate(*t);

    // The Excluir items of both popups send ID_DISPOSITIVO_EXCLUIR, one command for either kind of
    // device.
    static const MenuTemplate menu{
        IDR_MAINFRAME,
        {Popup("&Sistema", {MenuItem("&Sair", ID_APP_EXIT)}),
         Popup("&Disjuntor", {MenuItem("&Incluir ...", ID_DISJUNTOR_INCLUIR),
                              MenuItem("&Alterar ...", ID_DISJUNTOR_ALTERAR),
                              MenuItem("&Excluir ...", ID_DISPOSITIVO_EXCLUIR)}),
         Popup("&Fusível", {MenuItem("&Incluir ...", ID_FUSIVEL_INCLUIR), MenuItem("&Alterar ...", ID_FUSIVEL_ALTERAR),
                            MenuItem("&Excluir ...", ID_DISPOSITIVO_EXCLUIR)}),
         Popup("&Vista", {MenuItem("Barra de &ferramentas", ID_VIEW_TOOLBAR),
                          MenuItem("Barra de &estado", ID_VIEW_STATUS_BAR)}),
         Popup("&Ajuda", {MenuItem("&Tópicos de ajuda", ID_HELP_FINDER), MenuSeparator(),
                          MenuItem("&Sobre ...", ID_APP_ABOUT)})}};
    RegisterMenu(menu);
    static const ToolbarTemplate toolbar{
        IDR_MAINFRAME, {ID_DISJUNTOR_INCLUIR, ID_FUSIVEL_INCLUIR, ID_DISPOSITIVO_EXCLUIR, ID_APP_ABOUT}};
    RegisterToolbar(toolbar);
    // Shift+F1 sends ID_CONTEXT_HELP.
    static const AcceleratorTemplate accelerators{IDR_MAINFRAME, {{VK_F1, FSHIFT, ID_CONTEXT_HELP}}};
    RegisterAccelerators(accelerators);

    // Each string is keyed by its command ID; in MFC's layout the text before the newline is the
    // status-bar prompt and the text after it the tooltip, which every toolbar command has and the
    // two Alterar commands lack.
    RegisterString(AFX_IDS_APP_TITLE, "Protdev");
    // The main frame's string holds newline-separated fields in MFC's document-template layout,
    // several of them empty.
    RegisterString(IDR_MAINFRAME, "Protdev\n\nProtdev\n\n\nProtdev.Document\nProtdev Document");
    RegisterString(ID_DISJUNTOR_INCLUIR, "Incluir disjuntor\nIncluir disjuntor");
    RegisterString(ID_DISJUNTOR_ALTERAR, "Alterar dados do disjuntor");
    RegisterString(ID_FUSIVEL_INCLUIR, "Incluir fusível\nIncluir fusível");
    RegisterString(ID_FUSIVEL_ALTERAR, "Alterar dados do fusível");
    RegisterString(ID_APP_ABOUT, "Sobre o Protdev 3.0\nsobre");
    RegisterString(ID_HELP_FINDER, "Tópicos de ajuda");
    RegisterString(ID_DISPOSITIVO_EXCLUIR, "Excluir o dispositivo de proteção\nExcluir");
}

}  // namespace protdev
