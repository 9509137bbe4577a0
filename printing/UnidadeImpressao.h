#pragma once
// One print is one unit on the database: what a run numbers or marks is kept only once its job
// was handed to the printer, and undone when the hand-over fails. Outside a transaction of the
// host's it is a transaction of its own; inside one, a savepoint that the host's commit settles.
namespace kelto {

namespace sql { class Connection; }

class UnidadeImpressao {
public:
    UnidadeImpressao();   // on the module's database "Data_Base"
    ~UnidadeImpressao();  // not confirmed: rolled back
    UnidadeImpressao(const UnidadeImpressao&) = delete;
    UnidadeImpressao& operator=(const UnidadeImpressao&) = delete;

    // After the job was handed over.
    void Confirma();

private:
    sql::Connection& c_;
    bool propria_;
    bool feita_ = false;
};

}  // namespace kelto
