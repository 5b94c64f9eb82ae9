/*
 * Caches one snapshot per SQL text and database, handing it back rewound when no other reader
 * holds it, and otherwise opening a fresh uncached copy.
 */
#include "ConsultasCatalogo.h"

namespace lvsize {

std::shared_ptr<CDaoRecordsetManual> CConsultasCatalogo::Abrir(CDaoDatabase& db, const std::string& sql)
{
    auto it = m_consultas.find(sql);
    if (it != m_consultas.end() && it->second->m_pDatabase == &db) {
        // A count of 1 means only the map holds it, so rewinding cannot move another reader's
        // cursor.
        if (it->second.use_count() == 1) {
            if (it->second->GetRecordCount() > 0)
                it->second->MoveFirst();
            return it->second;
        }
        return std::make_shared<CDaoRecordsetManual>(&db, dbOpenSnapshot, sql.c_str());
    }
    // An entry cached for another database is replaced here by this one.
    auto rs = std::make_shared<CDaoRecordsetManual>(&db, dbOpenSnapshot, sql.c_str());
    m_consultas[sql] = rs;
    return rs;
}

}  // namespace lvsize
