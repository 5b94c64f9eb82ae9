// Marking a circuit and its ancestors not calculated after a change below them.
#include "CaracteristicasMt.h"

#include "DaoDatabase.h"
#include "DaoException.h"
#include "DaoRecordsetManual.h"
#include "SqlValue.h"

#include <set>

namespace mvsize {

// Walks up the circuito_sequencial_pai links from the given key and sets circuito_calculado=0 on
// each circuit it reaches. The walk ends at a key of 0 or less, a missing row or a null parent.
void CCaracteristicas::Invalidar_calculo_pais(CDaoDatabase& db, short circuito_sequencial)
{
    std::set<short> passados;
    short chave = circuito_sequencial;
    while (chave > 0) {
        // A key seen twice means a cycle. Example: for 5→7→5, circuits 5 and 7 are marked and the
        // second 5 throws, so the caller's transaction does not commit.
        if (!passados.insert(chave).second)
            throw CDaoException(0, "Mvsize",
                                FormatC("A árvore de circuitos do projeto está danificada: o circuito %i é "
                                        "ancestral de si mesmo.",
                                        static_cast<int>(chave)));
        db.Execute(FormatC("UPDATE circuito SET circuito_calculado=0 WHERE circuito_sequencial=%i",
                           static_cast<int>(chave)),
                   dbFailOnError);
        CDaoRecordsetManual rs(&db, dbOpenSnapshot,
                               FormatC("SELECT * FROM circuito WHERE circuito_sequencial=%i", static_cast<int>(chave))
                                   .c_str());
        short pai = 0;
        // A missing row or a null parent leaves pai at 0, which ends the loop.
        if (!rs.IsEOF() && !rs.GetFieldValue("circuito_sequencial_pai").IsNull())
            rs.GetFieldShort("circuito_sequencial_pai", pai);
        chave = pai;
    }
}

}  // namespace mvsize
