/*
 * Walks up a circuit's parent chain, setting circuito_calculado to 0 on each ancestor, and wraps
 * that walk as a service on the active project's database. The service opens a transaction, runs
 * the walk, commits on success, and reports any CDaoException and returns FALSE.
 */
#include "InvalidarCalculoPais.h"

#include "AppContext.h"
#include "DaoDatabase.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "Document.h"
#include "ErrorReporter.h"
#include "SqlValue.h"

#include <set>

namespace lvsize {

void InvalidarCalculoPais(CDaoDatabase& db, short circuito_sequencial)
{
    // The set starts with the circuit itself, so a parent chain that comes back to it or to any
    // ancestor already passed is caught as a loop.
    std::set<short> passados{circuito_sequencial};
    short chave = circuito_sequencial;
    for (;;) {
        // Each step looks up the row whose key is chave's parent. No row means chave is top-level
        // (NULL parent) or its parent row is gone, and the walk ends. Example: 7 under 3 under 1
        // marks 3, then 1, then stops.
        CDaoRecordsetManual rs(&db, dbOpenSnapshot,
                               FormatC("SELECT circuito_sequencial FROM circuito WHERE circuito_sequencial=(SELECT "
                                       "circuito_sequencial_pai FROM circuito WHERE circuito_sequencial=%i)",
                                       static_cast<int>(chave))
                                   .c_str());
        if (rs.IsEOF())
            return;
        short pai = 0;
        rs.GetFieldShort("circuito_sequencial", pai);
        if (!passados.insert(pai).second)
            throw CDaoException(0, "Lvsize",
                                FormatC("A árvore de circuitos do projeto está danificada: o circuito %i é "
                                        "ancestral de si mesmo.",
                                        static_cast<int>(pai)));
        db.Execute(FormatC("UPDATE circuito SET circuito_calculado=0 WHERE circuito_sequencial=%i",
                           static_cast<int>(pai)),
                   dbFailOnError);
        // A parent key of 0 or less is still marked, and then it ends the walk.
        if (pai <= 0)
            return;
        chave = pai;
    }
}

int Invalidar_calculo_pais(short circuito_sequencial)
{
    CProjectDocument* doc = GetActiveProjectDocument();
    // No active document or database gives FALSE without any report.
    if (!doc || !doc->m_pDatabase)
        return FALSE;
    try {
        CDaoTransaction trans(*doc->m_pDatabase);
        InvalidarCalculoPais(*doc->m_pDatabase, circuito_sequencial);
        trans.Commit();
        return TRUE;
    } catch (CDaoException& e) {
        ReportError("CLvsizeApp::Invalidar_calculo_pais", &e);
        return FALSE;
    }
}

}  // namespace lvsize
