#pragma once
// One print is one unit on the database: what a run numbers or marks is kept only once its job
// was handed to the printer, and undone when the hand-over fails. Outside a transaction of the
// host's it is a transaction of its own; inside one, a savepoint that the host's commit settles.
#include "platform/sqlite/UnidadeTrabalho.h"

namespace kelto {

class UnidadeImpressao {
public:
    UnidadeImpressao();  // on the module's database "Data_Base"; not confirmed, it is rolled back

    // After the job was handed over.
    void Confirma() { unidade_.Confirma(); }

private:
    sql::UnidadeTrabalho unidade_;
};

}  // namespace kelto
