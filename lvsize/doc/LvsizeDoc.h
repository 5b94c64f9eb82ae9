#pragma once
// One open Lvsize project: the sizing programs' project document (CSizingDoc) with Lvsize's title, error
// locations and tables. A save writes the circuit tables with their loads and motors, then the projeto row.

#include "SizingDoc.h"

namespace lvsize {

class CLvsizeDoc : public CSizingDoc {
public:
    // Title of a new project, shown in the frame and printed in the reports.
    static constexpr const char* kTituloSemNome = "Projeto_LVSIZE_sem_nome";

    CLvsizeDoc();
};

}  // namespace lvsize
