/*
 * Builds and registers a sizing program's menus, tool bar, accelerators, command prompts and its
 * splash and printer set-up dialogs in that program's own resource set. RegisterSizingResources
 * keeps one Estado per program in a static map, points g_estado at it and makes its set current;
 * only a program's first call fills the templates and registers them by address.
 * SetSizingRecentFileMenu later stores new recent paths and rebuilds both menu templates in place,
 * inside the same objects that were registered. Every helper reaches the state through E(), so a
 * program must be registered before any of them runs.
 */
#include "SizingResources.h"

#include "SizingCommands.h"

#include "AboutDlg.h"
#include "ResourceSet.h"

#include <map>

namespace {

// One program's resources: what it gave, its own set, and the templates registered in that set by address
// (the menus are rebuilt in place with every change of the recent files).
struct Estado {
    // A copy of what the program gave, taken only on its first registration.
    SizingResources recursos{};
    ResourceSet conjunto;
    MenuTemplate principal{IDR_MAINFRAME, {}};
    MenuTemplate projeto{IDR_PROJETOTYPE, {}};
    ToolbarTemplate toolbar;
    AcceleratorTemplate accel;
    AcceleratorTemplate accelProjeto;
    DialogTemplate splash;
    DialogTemplate impressao;
    // The paths last given to SetSizingRecentFileMenu; only the first four reach the menus.
    std::vector<std::string> recentes;
};

// By program; a map's elements stay where they are, so the registered addresses hold.
std::map<Program, Estado>& Estados()
{
    // A function-local static, built on first use.
    static std::map<Program, Estado> estados;
    return estados;
}

// The program that registered last: the one running.
Estado* g_estado = nullptr;

// Dereferences g_estado unchecked, so it needs a registered program; SetSizingRecentFileMenu
// checks this itself before calling any helper.
Estado& E()
{
    return *g_estado;
}

// Numbers up to four paths from 1, each with command ID_FILE_MRU_FILE1 plus its index: paths
// "a.lvp" and "b.lvp" give "&1 a.lvp" and "&2 b.lvp", then a separator. With no paths it returns
// nothing, not even the separator, so "S&air" follows the menu's own separator directly.
std::vector<MenuItemTemplate> Recentes()
{
    std::vector<MenuItemTemplate> items;
    for (size_t i = 0; i < E().recentes.size() && i < 4; ++i)
        items.push_back(MenuItem("&" + std::to_string(i + 1) + " " + E().recentes[i], ID_FILE_MRU_FILE1 + static_cast<int>(i)));
    if (!items.empty())
        items.push_back(MenuSeparator());
    return items;
}

MenuItemTemplate Opcoes()
{
    return Popup("&Opções", {MenuItem("&Empresa", E().recursos.idEmpresa), MenuSeparator(),
                             MenuItem("Barra de &ferramentas", ID_VIEW_TOOLBAR),
                             MenuItem("&Barra de estado", ID_VIEW_STATUS_BAR)});
}

MenuItemTemplate Ajuda()
{
    return Popup("&Ajuda", {MenuItem("&Tópicos de ajuda", ID_AJUDA_TOPICOS), MenuSeparator(),
                            MenuItem(E().recursos.sobre, ID_APP_SOBRE)});
}

MenuItemTemplate Circuito()
{
    // "C&argas" sits in "&Alterar": beside it, the two "a"s would only select, and the key meant for the
    // submenu would act on "&Circuito" ("c" copying the circuit instead of opening its characteristics).
    std::vector<MenuItemTemplate> alterar = E().recursos.alterar;
    // When cargas is empty, "&Alterar" holds only the program's own items and no "C&argas"
    // submenu.
    if (!E().recursos.cargas.empty())
        alterar.push_back(Popup("C&argas", E().recursos.cargas));
    std::vector<MenuItemTemplate> itens{MenuItem("&Incluir ...\tIns", ID_CIRCUITO_INCLUIR), Popup("&Alterar", alterar)};
    // The items after "&Alterar" are appended one at a time, keeping the order shown.
    for (auto item : {MenuItem("&Excluir ...\tDel", ID_CIRCUITO_EXCLUIR), MenuSeparator(),
                      MenuItem("&Copiar\tCtrl+C", ID_CIRCUITO_COPIAR), MenuItem("C&olar\tCtrl+V", ID_CIRCUITO_COLAR),
                      MenuSeparator(), MenuItem("Calc&ular\tF9", ID_CIRCUITO_CALCULAR),
                      MenuItem("I&mprimir", ID_CIRCUITO_IMPRIMIR)})
        itens.push_back(item);
    return Popup("&Circuito", itens);
}

// Builds the menu shown with no project open and the one shown with a project, each with the
// recent entries just before "S&air". Assigning items replaces the earlier contents, so repeated
// calls do not pile up entries.
void MontarMenus()
{
    std::vector<MenuItemTemplate> semProjeto{MenuItem("&Novo\tCtrl+N", ID_FILE_NEW),
                                             MenuItem("&Abrir...\tCtrl+A", ID_FILE_OPEN), MenuSeparator(),
                                             MenuItem("C&onfigurar impressão ...", ID_FILE_PRINT_SETUP),
                                             MenuSeparator()};
    for (auto& i : Recentes())
        semProjeto.push_back(i);
    semProjeto.push_back(MenuItem("S&air", ID_APP_EXIT));
    E().principal.items = {Popup("&Projeto", semProjeto), Opcoes(), Ajuda()};

    std::vector<MenuItemTemplate> projeto{
        MenuItem("&Novo\tCtrl+N", ID_FILE_NEW),
        MenuItem("&Abrir...\tCtrl+A", ID_FILE_OPEN),
        MenuItem("&Fechar", ID_FILE_CLOSE),
        MenuItem("&Salvar\tCtrl+S", ID_FILE_SAVE),
        MenuItem("Salvar co&mo...", ID_FILE_SAVE_AS),  // "c" is "&Calcular ..."
        MenuSeparator(),
        MenuItem("&Dados ...", ID_PROJETO_DADOS),
        MenuItem("&Calcular ...", ID_PROJETO_CALCULAR),
        MenuItem("&Imprimir ...", ID_PROJETO_IMPRIMIR),
        MenuSeparator(),
        MenuItem("C&onfigurar impressão ...", ID_FILE_PRINT_SETUP),
        MenuSeparator()};
    for (auto& i : Recentes())
        projeto.push_back(i);
    projeto.push_back(MenuItem("S&air", ID_APP_EXIT));
    E().projeto.items = {
        Popup("&Projeto", projeto), Circuito(), Opcoes(),
        Popup("&Janela", {MenuItem("&Próxima janela\tCtrl+F6", E().recursos.idJanelaProxima)}), Ajuda()};
}

// A captionless dialog holding only the splash bitmap.
DialogTemplate MakeSplash()
{
    DialogTemplate t{IDD_SPLASH, "", {Picture(IDC_SPLASH_PICTURE, IDB_SPLASH, 0, 0)}};
    t.style = tmpl::NoCaption;
    return t;
}

DialogTemplate MakeConfigurarImpressao()
{
    return DialogTemplate{IDD_CONFIGURAR_IMPRESSAO, "Configurar impressão",
                          {Label("&Impressora:", 0, 0), ListBox(IDC_IMPRESSORAS, 1, 0).Width(40).Height(8),
                           OkButton(), CancelButton()}};
}

// Each text is the command's prompt, then a newline, then its short name. The program's own
// prompts are registered last, after the shared ones.
void RegistrarTextos()
{
    RegisterString(ID_FILE_NEW, "Cria um novo projeto\nNovo");
    RegisterString(ID_FILE_OPEN, "Abre um projeto existente\nAbrir");
    RegisterString(ID_FILE_CLOSE, "Fecha o projeto ativo\nFechar");
    RegisterString(ID_FILE_SAVE, "Salva o projeto ativo\nSalvar");
    RegisterString(ID_FILE_SAVE_AS, "Salva o projeto ativo com outro nome\nSalvar como");
    RegisterString(ID_FILE_PRINT_SETUP, "Escolhe a impressora\nConfigurar impressão");
    RegisterString(ID_APP_EXIT, "Encerra o programa, perguntando se os projetos devem ser salvos\nSair");
    RegisterString(ID_PROJETO_DADOS, "Dados do projeto\nDados");
    RegisterString(ID_PROJETO_CALCULAR, "Dimensiona todos os circuitos e mostra o relatório do projeto\nCalcular o projeto");
    RegisterString(ID_PROJETO_IMPRIMIR, "Dimensiona todos os circuitos e imprime o relatório do projeto\nImprimir o projeto");
    RegisterString(ID_CIRCUITO_INCLUIR, "Inclui um circuito sob o item selecionado\nIncluir");
    RegisterString(ID_CIRCUITO_CARACTERISTICAS, "Altera as características do circuito\nCaracterísticas");
    RegisterString(ID_CIRCUITO_DIMENSIONAMENTO_ECONOMICO, "Dados do dimensionamento econômico\nDimensionamento econômico");
    RegisterString(ID_CIRCUITO_EXCLUIR, "Exclui o circuito e seus subcircuitos\nExcluir");
    RegisterString(ID_CIRCUITO_COPIAR, "Copia o circuito com seus subcircuitos\nCopiar");
    RegisterString(ID_CIRCUITO_COLAR, "Cola o circuito copiado na origem\nColar");
    RegisterString(ID_CIRCUITO_CALCULAR, "Dimensiona o circuito e mostra o relatório\nCalcular");
    RegisterString(ID_CIRCUITO_IMPRIMIR, "Dimensiona o circuito e imprime o relatório\nImprimir o cálculo");
    RegisterString(E().recursos.idEmpresa, "Nome da empresa impresso nos relatórios\nEmpresa");
    RegisterString(ID_APP_SOBRE, "Versão do programa\nSobre");
    RegisterString(E().recursos.idJanelaProxima, "Ativa o próximo projeto\nPróxima janela");
    for (const auto& [id, texto] : E().recursos.prompts)
        RegisterString(id, texto);
}

}  // namespace

// Before any program has registered there is no state to change, so the call does nothing.
void SetSizingRecentFileMenu(const std::vector<std::string>& paths)
{
    if (!g_estado)
        return;
    E().recentes = paths;
    MontarMenus();
}

void RegisterSizingResources(const SizingResources& resources)
{
    // Checked before operator[], because operator[] inserts the entry and the test would then
    // always find it.
    const bool primeira = Estados().find(resources.program) == Estados().end();
    g_estado = &Estados()[resources.program];
    // Selected on every call, so a later call switches back to this program's set.
    UseResources(E().conjunto);
    // Later calls stop here: nothing is registered twice and the resources given in that call are
    // ignored.
    if (!primeira)
        return;
    E().recursos = resources;
    // The menus must be filled before their templates are registered.
    MontarMenus();
    RegisterMenu(E().principal);
    RegisterMenu(E().projeto);

    E().toolbar = ToolbarTemplate{IDR_MAINFRAME, E().recursos.toolbar};
    RegisterToolbar(E().toolbar);

    E().accel = AcceleratorTemplate{IDR_MAINFRAME,
                                    {{'N', FCONTROL, ID_FILE_NEW},
                                     {'A', FCONTROL, ID_FILE_OPEN},
                                     {'S', FCONTROL, ID_FILE_SAVE},
                                     {VK_INSERT, 0, ID_CIRCUITO_INCLUIR},
                                     {VK_DELETE, 0, ID_CIRCUITO_EXCLUIR},
                                     {'C', FCONTROL, ID_CIRCUITO_COPIAR},
                                     {'V', FCONTROL, ID_CIRCUITO_COLAR},
                                     {0x78 /* F9 */, 0, ID_CIRCUITO_CALCULAR},
                                     {VK_F6, FCONTROL, E().recursos.idJanelaProxima}}};
    RegisterAccelerators(E().accel);
    // The project menu's accelerators repeat the main ones under IDR_PROJETOTYPE, so the same keys
    // work while a project is open.
    E().accelProjeto = AcceleratorTemplate{IDR_PROJETOTYPE, E().accel.entries};
    RegisterAccelerators(E().accelProjeto);

    RegistrarTextos();

    E().splash = MakeSplash();
    RegisterDialogTemplate(E().splash);
    E().impressao = MakeConfigurarImpressao();
    RegisterDialogTemplate(E().impressao);
    RegisterAboutTemplate(E().recursos.program);
}
