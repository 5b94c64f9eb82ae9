/*
 * Runs Protdev's start-up and shutdown around the library database. InitInstance registers
 * resources, shows the splash, opens the library, then builds the single document, frame and view
 * and shows the frame maximized; ExitInstance destroys the view and then closes the library. The
 * database object is owned by m_database and published through AppContext().m_pReferenceDb, which
 * is where ProtdevDatabase, ProtdevLibrary and ProtdevLibraryOpen find it, so the app clears that
 * pointer whenever the object it points at goes away. ReportError writes a time-stamped line to
 * "ZEL.LOG" and shows a message box.
 */
#include "ProtdevApp.h"

#include "ProtdevResources.h"
#include "Splash.h"
#include "resource.h"

#include "AboutDlg.h"
#include "AppContext.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "ErrorReporter.h"
#include "SqlValue.h"

#include <chrono>
#include <thread>

namespace protdev {

BEGIN_MESSAGE_MAP(CProtdevApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CProtdevApp::CProtdevApp() : CWinApp(kProtdevTitle) {}

CProtdevApp::~CProtdevApp()
{
    // Clears the context's pointer only if it still names this app's database, so the free
    // functions below never see a database object that m_database is about to delete.
    if (AppContext().m_pReferenceDb == m_pDatabase)
        AppContext().m_pReferenceDb = nullptr;
    CloseSplash();
}

int CProtdevApp::InitInstance()
{
    RegisterProtdevResources();
    RegisterAboutTemplate(Program::Protdev);
    m_template = std::make_unique<CDocTemplate>(IDR_MAINFRAME);

    ShowSplash();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The result is not checked: the window is built whether the open succeeded or not.
    OpenLibrary();

    // The shell command: a new, empty document with its frame and view.
    m_doc = std::make_unique<CProtdevDoc>();
    m_frame = std::make_unique<CSdiMainFrame>();
    m_frame->m_pTemplate = m_template.get();
    m_frame->m_pApp = this;
    // On failure the splash is closed and start-up stops, with the document already made.
    if (!m_frame->LoadFrame(IDR_MAINFRAME)) {
        CloseSplash();
        return FALSE;
    }
    m_view = std::make_unique<CProtdevView>();
    m_view->Create(WS_CHILD | WS_VISIBLE);
    m_view->SetDocument(m_doc.get());
    m_view->SetParentFrame(m_frame.get());
    m_frame->SetActiveView(m_view.get());
    // Set before the host's callback, so the callback already sees the frame as the main window.
    m_pMainWnd = m_frame.get();
    if (onFrameCreated)
        onFrameCreated();
    m_view->OnInitialUpdate();
    // A document titled X gives the frame the caption "X - Protdev".
    m_frame->SetWindowText(m_doc->GetTitle() + " - " + kProtdevTitle);

    m_frame->ActivateFrame(SW_SHOWMAXIMIZED);
    m_frame->UpdateWindow();
    return TRUE;
}

int CProtdevApp::ExitInstance()
{
    // The view is torn down before CloseLibrary, while the database it may use is still open.
    if (m_view)
        m_view->SendMessageToSelf(WM_DESTROY);
    CloseLibrary();
    return CWinApp::ExitInstance();
}

bool CProtdevApp::OpenLibrary()
{
    m_database = std::make_unique<CDaoDatabase>();
    m_pDatabase = m_database.get();
    // Installed before Open, so the context holds the object even when the open throws.
    AppContext().m_pReferenceDb = m_pDatabase;
    try {
        m_pDatabase->Open(kLibraryFile, true, false, ";UID=Admin;PWD=");
        return true;
    } catch (CDaoException& e) {
        ReportError("CProtdevApp::InitInstance", &e);
        return false;
    }
}

void CProtdevApp::CloseLibrary()
{
    if (!m_database)
        return;
    try {
        m_pDatabase->Close();
    } catch (CDaoException& e) {
        ReportError("CProtdevApp::ExitInstance", &e);
        return;  // the delete is skipped after a failed close
    }
    // Another object may have been installed meanwhile; only this app's pointer is cleared.
    if (AppContext().m_pReferenceDb == m_pDatabase)
        AppContext().m_pReferenceDb = nullptr;
    m_database.reset();
    m_pDatabase = nullptr;
}

void CProtdevApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CProtdevApp::OnAppExit()
{
    // With no handler set, the exit command does nothing.
    if (onExit)
        onExit();
}

void CProtdevApp::ReportError(const char* location, const CDaoException* e)
{
    const LocalTime t = AppContext().clock->Now();
    // Each number is zero-padded, so day 5 and minute 7 print as 05 and 07; a null location leaves
    // the place empty.
    const std::string prefix = FormatC("Data %02i/%02i/%04i / Hora %02i:%02i / Local : %s", t.day, t.month,
                                       t.year, t.hour, t.minute, location ? location : "");
    // With error details, the database's description goes to both the log and the box; without
    // them only the time and place are logged and a generic message is shown.
    if (e && e->m_pErrorInfo) {
        AppendLogLine("ZEL.LOG", prefix + " / Erro DB : " + e->m_pErrorInfo->m_strDescription + LoggedDetail(*e) + "\n");
        AfxMessageBox("Encontrado ERRO : " + e->m_pErrorInfo->m_strDescription, MB_OK | MB_ICONERROR);
    } else {
        AppendLogLine("ZEL.LOG", prefix + "\n");
        AfxMessageBox("Encontrado ERRO nos arquivos de dados", MB_OK | MB_ICONERROR);
    }
}

CDaoDatabase* ProtdevDatabase()
{
    return AppContext().m_pReferenceDb;
}

CDaoDatabase& ProtdevLibrary()
{
    CDaoDatabase* db = ProtdevDatabase();
    // A caller gets an exception rather than a null reference when start-up never made the object.
    if (!db)
        throw CDaoException::Layer(AFX_DAO_ERROR_OBJECT_NOT_OPEN, "library not open");
    return *db;
}

bool ProtdevLibraryOpen()
{
    const CDaoDatabase* db = ProtdevDatabase();
    // Needs both the object and an open connection; an object whose open failed gives false.
    return db && db->IsOpen();
}

}  // namespace protdev
