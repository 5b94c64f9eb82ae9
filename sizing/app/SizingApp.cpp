/*
 * Runs the sizing application shell shared by programs described by SizingAppTraits. Start-up
 * opens the reference catalogue, the report jobs and a scratch clipboard database, then a project
 * from the command line or a new one. Each open project is a ProjetoAberto (document, view and
 * child frame) owned by m_projetos; Ativo finds the one whose frame is the active MDI child, and
 * the file commands act on it. Opening and saving update the recent-file list, which is then
 * written and every menu reloaded. Each hook (onFrameCreated, onTitlesChanged, onMenusChanged,
 * onExit and others) is called only when set.
 */
#include "SizingApp.h"

#include "SizingCommands.h"
#include "SizingResources.h"

#include "AboutDlg.h"
#include "AppContext.h"
#include "AppServices.h"
#include "Banner.h"
#include "Controls.h"
#include "Crystal.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "Dialog.h"
#include "ErrorReporter.h"
#include "FileLocks.h"
#include "PrinterService.h"
#include "SaveAs.h"
#include "UserDataFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Four entries, matching the command range ID_FILE_MRU_FILE1 to +3.
constexpr int kRecentes = 4;

// Uses the same steps as the recent list's Absoluto, so canonical paths compare equal to its
// entries.
std::string Canonico(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : p.string();
}

// The printer set-up dialog: the printers CUPS offers, the application's one selected.
class CConfigurarImpressao : public CDialog {
public:
    CConfigurarImpressao() : CDialog(IDD_CONFIGURAR_IMPRESSAO) {}

protected:
    int OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Without the list control or a printer service, the dialog shows empty.
        auto* lista = dynamic_cast<CListBox*>(GetDlgItem(IDC_IMPRESSORAS));
        PrinterService* printers = AppContext().printer;
        if (!lista || !printers)
            return TRUE;
        PrinterDevice atual;
        const bool temAtual = printers->GetApplicationPrinter(atual);
        for (const PrinterInfo& p : printers->Printers()) {
            const int i = lista->AddString(p.name);
            // The application's printer is preselected by device name.
            if (temAtual && p.name == atual.device)
                lista->SetCurSel(i);
        }
        return TRUE;
    }
    void OnOK() override
    {
        auto* lista = dynamic_cast<CListBox*>(GetDlgItem(IDC_IMPRESSORAS));
        // With no selection, nothing is chosen, but the dialog still ends with IDOK.
        if (lista && lista->GetCurSel() >= 0 && AppContext().printer)
            AppContext().printer->ChoosePrinter(lista->GetText(lista->GetCurSel()));
        EndDialog(IDOK);
    }
};

}  // namespace

BEGIN_MESSAGE_MAP(CSizingApp, CWinApp)
    ON_COMMAND(ID_APP_SOBRE, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateProjetoAberto)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateProjetoAberto)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateProjetoAberto)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 3, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1 + 1, OnUpdateRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1 + 2, OnUpdateRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1 + 3, OnUpdateRecentFile)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CSizingApp::CSizingApp(const SizingAppTraits& traits) : m_traits(traits), m_recent("", kRecentes) {}

CSizingApp::~CSizingApp()
{
    // Projects are closed without asking to save. AppContext pointers are cleared only while they
    // still point at this app's databases.
    FecharTodos();
    if (AppContext().m_pReferenceDb == m_pReferenceDb)
        AppContext().m_pReferenceDb = nullptr;
    if (AppContext().m_pClipboardDb == m_pClipboardDb)
        AppContext().m_pClipboardDb = nullptr;
    CSizingAppBase::FreeSplash();
}

std::string CSizingApp::Local(const char* metodo) const
{
    return std::string(m_traits.classe) + "::" + metodo;
}

// --- Start and end ---------------------------------------------------------------------------------------

int CSizingApp::InitInstance()
{
    RegistrarRecursos();
    m_pszAppName = m_traits.titulo;
    AppContext().appTitle = m_traits.titulo;

    // Profile settings: the recent-file list of 4 entries.
    m_recent = CRecentFileList(
        m_strProfile.empty() ? CRecentFileList::DefaultProfile(m_traits.titulo) : m_strProfile, kRecentes);
    // The list is read once at start-up and shown in the recent-file menu.
    m_recent.ReadList();
    SetSizingRecentFileMenu(m_recent.Entries());

    // NovoProjeto hands this template to every child frame.
    m_template = std::make_unique<CDocTemplate>(IDR_PROJETOTYPE);

    m_frame = std::make_unique<CMainFrame>();
    m_frame->m_pApp = this;
    // Without a frame, start-up fails.
    if (!m_frame->LoadFrame(IDR_MAINFRAME)) {
        m_frame.reset();
        return FALSE;
    }
    m_frame->SetWindowText(m_traits.titulo);
    m_pMainWnd = m_frame.get();
    // Reads the active project at each call, so the context always sees the current one.
    AppContext().activeDocument = [this]() -> CDocument* {
        ProjetoAberto* p = Ativo();
        return p ? p->documento : nullptr;
    };
    // Runs once the frame exists and is the main window, before the splash and any project.
    if (onFrameCreated)
        onFrameCreated();

    // The splash for a second; its object stays until the first tree is shown.
    auto splash = std::make_unique<CDialog>(IDD_SPLASH);
    // The window shows for one second (through pause when set). The object is kept in m_pSplash
    // until FreeSplash.
    if (splash->Create(IDD_SPLASH)) {
        if (pause)
            pause(1000);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        splash->DestroyWindow();
        m_pSplash = splash.release();
    }

    // The installed files are read where they are; what the program writes (the company file, Lvsize's
    // library shared with Protdev) is in the user's data folder when it was started on one. Their modes
    // are left as they are: a folder or file the user protected stays protected (the earlier programs reset
    // the attributes of their own folder at every start; here that folder is the user's).
    const std::string programa = GetProgramDirectory();

    m_banner = ShowBanner(BannerTemplate(m_traits.bannerDialogo, m_traits.bannerBitmap));
    m_pBanner = m_banner.get();

    LocalizarArquivos(programa);
    AbrirCatalogo();
    AbrirRelatorios();
    AbrirAreaDeTransferencia();
    LigarDialogos();

    // The command line: a project file, or a new untitled project.
    if (!m_commandLine.empty() && !m_commandLine.front().empty()) {
        // A first argument that fails to open ends start-up; there is no fallback to a new
        // project.
        if (!AbrirDocumento(m_commandLine.front()))
            return FALSE;
    } else if (!NovoDocumento()) {
        return FALSE;
    }

    // The frame is shown maximized only after a project exists.
    m_frame->ActivateFrame(SW_SHOWMAXIMIZED);
    m_frame->UpdateWindow();
    return TRUE;
}

void CSizingApp::AbrirCatalogo()
{
    m_referenceDb = std::make_unique<CDaoDatabase>();
    m_pReferenceDb = m_referenceDb.get();
    // Published before Open, so after a failed open the context holds an unopened database;
    // ExitInstance checks IsOpen before closing.
    AppContext().m_pReferenceDb = m_pReferenceDb;
    try {
        m_pReferenceDb->Open(m_strReferenceFile, false, true, m_traits.conexaoCatalogo);
    } catch (CDaoException& e) {
        ReportError(Local("InitInstance(1)").c_str(), &e);
    }
}

void CSizingApp::AbrirRelatorios()
{
    // A failed project report skips the circuit report: the jobs not made stay null.
    try {
        m_pProjectReport = new Crystal(m_strProjectReportFile, m_pReportEngine);
        m_pCircuitReport = new Crystal(m_strCircuitReportFile, m_pReportEngine);
        AbrirSubrelatorios();
    } catch (CUserException&) {
        // the report layer has logged and shown its message
    }
}

void CSizingApp::AbrirAreaDeTransferencia()
{
    // What killed runs of the programs left in the temporary folder goes before this run makes its own.
    RemoveLeftoverTempFiles();
    std::string temp;
    if (!MakeTempFileName(temp))
        return;
    // The scratch database is a fresh copy of the template file; on a failed copy the copy is
    // removed.
    if (CopyFileContents(m_strTemplateFile, temp) != CopyFailure::None) {
        std::remove(temp.c_str());
        ReleaseMadeFileLock(temp);
        return;
    }
    m_clipboardDb = std::make_unique<CDaoDatabase>();
    try {
        m_clipboardDb->Open(temp, true, false, "");
        // Writes are not synced to disk, since the scratch copy is deleted at exit.
        m_clipboardDb->Execute("PRAGMA synchronous=OFF");
        // Published only after a successful open.
        m_pClipboardDb = m_clipboardDb.get();
        AppContext().m_pClipboardDb = m_pClipboardDb;
    } catch (CDaoException& e) {
        ReportError(Local("InitInstance(2)").c_str(), &e);
        m_clipboardDb.reset();
        std::remove(temp.c_str());
    }
}

int CSizingApp::ExitInstance()
{
    // Projects close here without asking; OnAppExit has already run SaveAllModified.
    FecharTodos();
    // Deleting a job deletes its subreports; the last job closes the print engine.
    delete m_pProjectReport;
    m_pProjectReport = nullptr;
    delete m_pCircuitReport;
    m_pCircuitReport = nullptr;

    if (m_clipboardDb) {
        std::string name;
        try {
            // The name is taken before Close so the file can be removed afterwards. If GetName
            // throws, the name stays empty and the file is left.
            name = m_clipboardDb->GetName();
            m_clipboardDb->Close();
        } catch (CDaoException& e) {
            ReportError(Local("ExitInstance").c_str(), &e);
        }
        if (AppContext().m_pClipboardDb == m_pClipboardDb)
            AppContext().m_pClipboardDb = nullptr;
        m_clipboardDb.reset();
        m_pClipboardDb = nullptr;
        if (!name.empty())
            std::remove(name.c_str());
    }
    if (m_referenceDb) {
        try {
            // An unopened catalogue is not closed.
            if (m_referenceDb->IsOpen())
                m_referenceDb->Close();
        } catch (CDaoException& e) {
            ReportError(Local("ExitInstance").c_str(), &e);
        }
        if (AppContext().m_pReferenceDb == m_pReferenceDb)
            AppContext().m_pReferenceDb = nullptr;
        m_referenceDb.reset();
        m_pReferenceDb = nullptr;
    }
    if (m_banner) {
        m_banner->DestroyWindow();
        m_banner.reset();
        m_pBanner = nullptr;
    }
    CSizingAppBase::FreeSplash();
    return CWinApp::ExitInstance();
}

// --- Projects --------------------------------------------------------------------------------------------

CSizingApp::ProjetoAberto* CSizingApp::Ativo() const
{
    // Null when there is no frame or the active child belongs to no project.
    CMDIChildWnd* ativo = m_frame ? m_frame->MDIGetActive() : nullptr;
    for (const auto& p : m_projetos)
        if (p->moldura == ativo)
            return p.get();
    return nullptr;
}

std::string CSizingApp::MainCaption() const
{
    ProjetoAberto* p = Ativo();
    // Title plus " - " plus the document title, or the title alone when no project is active.
    return p ? std::string(m_traits.titulo) + " - " + p->documento->GetTitle() : std::string(m_traits.titulo);
}

CSizingApp::ProjetoAberto* CSizingApp::NovoProjeto(std::unique_ptr<CSizingDoc> doc)
{
    std::unique_ptr<ProjetoAberto> p = Montar(std::move(doc));
    // The view is created and bound to its document before the child frame is created around it.
    p->vista->Create(WS_CHILD | WS_VISIBLE);
    p->vista->SetDocument(p->documento);
    p->moldura->CreateChild(m_frame.get(), m_template.get(), p->vista);
    p->moldura->SetWindowText(p->documento->GetTitle());
    ProjetoAberto* raw = p.get();
    // The project is added before onChildCreated and OnInitialUpdate, so Ativo and the hooks can
    // find it.
    m_projetos.push_back(std::move(p));
    if (onChildCreated)
        onChildCreated(*raw);
    raw->vista->OnInitialUpdate();
    raw->moldura->ActivateFrame();
    if (onTitlesChanged)
        onTitlesChanged();
    return raw;
}

CSizingApp::ProjetoAberto* CSizingApp::NovoDocumento()
{
    std::unique_ptr<CSizingDoc> doc = CriarDocumento();
    doc->m_strTemplateFile = m_strTemplateFile;
    // A document that fails to initialise gets no window, and null is returned.
    if (!doc->OnNewDocument())
        return nullptr;
    return NovoProjeto(std::move(doc));
}

CSizingApp::ProjetoAberto* CSizingApp::Encontrar(const std::string& path) const
{
    // Paths are compared canonically; untitled documents never match.
    const std::string alvo = Canonico(path);
    for (const auto& p : m_projetos)
        if (!p->documento->GetPathName().empty() && Canonico(p->documento->GetPathName()) == alvo)
            return p.get();
    return nullptr;
}

void CSizingApp::Ativar(ProjetoAberto& p)
{
    p.moldura->ActivateFrame(SW_SHOWMAXIMIZED);
    if (onTitlesChanged)
        onTitlesChanged();
}

CSizingApp::ProjetoAberto* CSizingApp::AbrirDocumento(const std::string& path)
{
    // The same file twice would give two working copies, the last save silently winning.
    if (ProjetoAberto* aberto = Encontrar(path)) {
        Ativar(*aberto);
        return aberto;
    }
    std::unique_ptr<CSizingDoc> doc = CriarDocumento();
    doc->m_strTemplateFile = m_strTemplateFile;
    // A failed open removes the path from the recent list when present. For example, if File2
    // fails, the iterator minus begin is 1, so Remove(1) runs, then the list is written and the
    // menus reloaded.
    if (!doc->OnOpenDocument(path)) {
        // a recent entry that no longer opens leaves the list
        const auto& e = m_recent.Entries();
        const auto it = std::find(e.begin(), e.end(), Canonico(path));
        if (it != e.end()) {
            m_recent.Remove(static_cast<int>(it - e.begin()));
            AtualizarMenusRecentes();
        }
        return nullptr;
    }
    // The stored path is canonical, so Encontrar and the recent list see the same path.
    doc->SetPathName(Canonico(path));
    m_recent.Add(path);
    AtualizarMenusRecentes();
    return NovoProjeto(std::move(doc));
}

void CSizingApp::AtualizarMenusRecentes()
{
    // The profile is written, the recent menu text set, and the frame and every child menu
    // reloaded so they show the new entries.
    m_recent.WriteList();
    SetSizingRecentFileMenu(m_recent.Entries());
    if (m_frame)
        m_frame->GetMenu().LoadMenu(IDR_MAINFRAME);
    for (auto& p : m_projetos)
        p->moldura->GetMenu().LoadMenu(IDR_PROJETOTYPE);
    if (onMenusChanged)
        onMenusChanged();
}

int CSizingApp::DoSave(ProjetoAberto& p, bool bAs)
{
    std::string path = p.documento->GetPathName();
    // Save As and untitled documents prompt for a path. The default is the current path, or the
    // title plus the traits' extension; cancelling returns FALSE.
    if (bAs || path.empty()) {
        std::string escolhido = path.empty() ? p.documento->GetTitle() + m_traits.extensao : path;
        if (!ChooseSaveAsPath(escolhido, m_traits.extensao, chooseSaveFile))
            return FALSE;
        // Saving over a file open in another window would leave that window on a replaced file.
        if (ProjetoAberto* outro = Encontrar(escolhido); outro && outro != &p) {
            AfxMessageBox("O projeto " + escolhido + " está aberto em outra janela. Feche-o antes de salvar sobre ele.",
                          MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        path = escolhido;
    }
    // A failed save keeps the old path and recent list.
    if (!p.documento->OnSaveDocument(path))
        return FALSE;
    p.documento->SetPathName(Canonico(path));
    m_recent.Add(path);
    AtualizarMenusRecentes();
    p.moldura->SetWindowText(p.documento->GetTitle());
    if (onTitlesChanged)
        onTitlesChanged();
    return TRUE;
}

int CSizingApp::SaveModified(ProjetoAberto& p)
{
    // An unmodified document closes without asking. Yes returns the save's result, so a cancelled
    // save stops the caller; No returns TRUE and discards the changes.
    if (!p.documento->IsModified())
        return TRUE;
    const int r =
        AfxMessageBox("Salvar as alterações em " + p.documento->GetTitle() + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (r == IDCANCEL)
        return FALSE;
    if (r == IDYES)
        return DoSave(p, false);
    return TRUE;
}

void CSizingApp::Fechar(ProjetoAberto& p)
{
    // The view gets WM_DESTROY first, then the hook runs, the frame is destroyed and the contents
    // dropped. Erasing the entry frees the project, so p must not be used afterwards.
    p.vista->SendMessageToSelf(WM_DESTROY);
    if (onChildClosing)
        onChildClosing(p);
    p.moldura->MDIDestroy();
    p.documento->DeleteContents();
    auto it = std::find_if(m_projetos.begin(), m_projetos.end(), [&](const auto& x) { return x.get() == &p; });
    if (it != m_projetos.end())
        m_projetos.erase(it);
    if (onTitlesChanged)
        onTitlesChanged();
}

void CSizingApp::FecharTodos()
{
    // Closes from the back, each Fechar erasing the last entry.
    while (!m_projetos.empty())
        Fechar(*m_projetos.back());
}

int CSizingApp::CloseDocument(ProjetoAberto& p)
{
    if (!SaveModified(p))
        return FALSE;
    Fechar(p);
    return TRUE;
}

int CSizingApp::SaveAllModified()
{
    // Stops at the first project whose prompt is cancelled; projects before it may already be
    // saved.
    for (const auto& p : m_projetos)
        if (!SaveModified(*p))
            return FALSE;
    return TRUE;
}

// --- Commands --------------------------------------------------------------------------------------------

void CSizingApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CSizingApp::OnFileNew()
{
    NovoDocumento();
}

void CSizingApp::OnFileOpen()
{
    std::string path;
    // Without an open-file chooser, nothing happens.
    if (chooseOpenFile && chooseOpenFile(path) && !path.empty())
        AbrirDocumento(path);
}

void CSizingApp::OnFileSave()
{
    if (ProjetoAberto* p = Ativo())
        DoSave(*p, false);
}

void CSizingApp::OnFileSaveAs()
{
    if (ProjetoAberto* p = Ativo())
        DoSave(*p, true);
}

void CSizingApp::OnFileClose()
{
    if (ProjetoAberto* p = Ativo())
        CloseDocument(*p);
}

void CSizingApp::OnFilePrintSetup()
{
    PrinterService* printers = AppContext().printer;
    // Without a printer service or any printer, only a message is shown.
    if (!printers || printers->Printers().empty()) {
        AfxMessageBox("Nenhuma impressora está instalada.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CConfigurarImpressao dlg;
    dlg.DoModal();
}

void CSizingApp::OnOpenRecentFile(UINT nID)
{
    // A command id becomes an index 0..3; ids beyond the current entries are ignored.
    const int i = static_cast<int>(nID) - ID_FILE_MRU_FILE1;
    if (i >= 0 && i < static_cast<int>(m_recent.Entries().size())) {
        const std::string path = m_recent.Entries()[static_cast<size_t>(i)];
        AbrirDocumento(path);
    }
}

void CSizingApp::OnUpdateRecentFile(CCmdUI* pCmdUI)
{
    // For example, with three entries, ID_FILE_MRU_FILE1+3 gives 3 < 3, so that item is disabled.
    pCmdUI->Enable(static_cast<int>(pCmdUI->m_nID) - ID_FILE_MRU_FILE1 < static_cast<int>(m_recent.Entries().size()));
}

void CSizingApp::OnAppExit()
{
    // Exits only when every modified project was saved or declined; onExit does the closing.
    if (!SaveAllModified())
        return;
    if (onExit)
        onExit();
}

void CSizingApp::OnJanelaProxima()
{
    // With fewer than two projects there is nothing to switch to.
    if (m_projetos.size() < 2)
        return;
    ProjetoAberto* ativo = Ativo();
    auto it = std::find_if(m_projetos.begin(), m_projetos.end(), [&](const auto& x) { return x.get() == ativo; });
    // Moves to the project after the active one and wraps: with three projects and index 2 active,
    // it goes to 0. With none active, it goes to the first.
    const size_t i = it == m_projetos.end() ? 0 : (static_cast<size_t>(it - m_projetos.begin()) + 1) % m_projetos.size();
    Ativar(*m_projetos[i]);
}

void CSizingApp::OnUpdateProjetoAberto(CCmdUI* pCmdUI)
{
    // The save and close commands need an active project.
    pCmdUI->Enable(Ativo() != nullptr);
}
