#pragma once
// The remittance file while its send is unfinished, and what sends that ended on the way left in
// a folder that other accounts may write. The rules:
//
// 1. A payment file NAME is written under the working name ".NAME.envio" beside it, with a marker
//    ".NAME.envio.KEY" naming its payment. Both are created new (O_CREAT|O_EXCL|O_NOFOLLOW):
//    nothing found under those names is followed, reused or truncated; it makes the name taken.
// 2. Its fate is that of the transaction that records the send: it takes its name when that
//    transaction commits and goes with its marker when it rolls back. Until then it holds its
//    lock, so that no other workstation's tidying takes a file whose send may still commit.
// 3. A name is given without ever replacing a file.
// 4. The tidying looks only at names a send makes (NAME a file name in capitals with an
//    extension), opens nothing but regular files (O_NOFOLLOW|O_NONBLOCK, then their type), never
//    blocks, and leaves a locked one alone. It decides each working file by its markers and the
//    payment recorded under NAME: recorded as sent for a marker's payment, it takes its name;
//    recorded for none, with every marker readable, it goes; anything else is kept. A marker it
//    cannot read (not a number, not a regular file) is left where it is and named in the log.
#include <QString>
#include <functional>

namespace kelto {

class ArquivoTrabalho {
public:
    // `final`: the payment file's path; `pagamento`: the payment it is written for.
    ArquivoTrabalho(QString final, qint64 pagamento);
    // Not settled by a transaction: removed with its marker.
    ~ArquivoTrabalho();
    ArquivoTrabalho(const ArquivoTrabalho&) = delete;
    ArquivoTrabalho& operator=(const ArquivoTrabalho&) = delete;

    // Takes the payment file's name, unless it or its working name is taken (another file, a
    // link, another workstation writing it), or its marker's name is (something this send did not
    // make). EInOutError when the folder cannot take the file.
    enum class Criacao { Criado, NomeTomado, MarcaTomada };
    Criacao Cria();
    int Descritor() const { return fd_; }
    const QString& Final() const { return final_; }
    const QString& Trabalho() const { return trabalho_; }
    // Still the file this run wrote (nothing put another in its place).
    bool Intacto() const;

    // The transaction that recorded the send ended: committed, the file takes its name; else it
    // goes with its marker. The lock is given up either way.
    void Termina(bool confirmada);
    // After a commit: 0 when the file took its name, else the errno of the rename (the working
    // file then stays for the tidying); and the errno of the folder's sync after it (0 when done).
    int ErroNome() const { return erroNome_; }
    int ErroPasta() const { return erroPasta_; }

private:
    void Fecha();

    QString final_, trabalho_, marca_;
    int fd_ = -1;
    bool marcaCriada_ = false;
    bool terminado_ = false;
    int erroNome_ = 0;
    int erroPasta_ = 0;
};

// Whether the payment is recorded as sent under the file name (the payment file's name without
// its extension, as NOME_ARQUIVO holds it).
using EnvioRegistrado = std::function<bool(qint64 pagamento, const QString& nomePuro)>;

// The tidying of `pasta` by the rules above.
void ArrumaPasta(const QString& pasta, const EnvioRegistrado& registrado);

// The payment file's path of a working file's path; any other path as it is.
QString NomeDoPagamento(const QString& caminho);

// Opens a regular file to read it without following a link or blocking on what is there:
// the descriptor, or -1 with errno set (EINVAL for what is not a regular file).
int AbreArquivoComum(const QString& caminho);

// True when something (a link too) is under the name.
bool Existe(const QString& caminho);

// A folder's entries on disk for good: 0 when they are, else errno.
int SincronizaPasta(const QString& pasta);

// The clerk's words for an error of the system: a full or failing disk in the clerk's
// language, anything rarer as the system names it.
QString DescreveErro(int erro);

}  // namespace kelto
