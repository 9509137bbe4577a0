#pragma once
// The test side of the host contract: a return form with a real Q_Retorno over a fresh embedded
// database built from the schema, and a record of what the reader did to the form. Foreign keys
// are off so that each test inserts only the items it reads.
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/TF_Processar_Retorno.h"
#include "tests/support/JuntaLinhas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <optional>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace kelto::teste {

class FormRetornoTeste : public TF_Processar_Retorno {
public:
    FormRetornoTeste();
    QString Edit2Text() const override { return edit2; }
    Query& Q_Retorno() override { return q_retorno; }
    Query& Q_LocalizaPagamento() override { return q_localiza; }
    void setLabel8Caption(const QString& c) override { label8 = c; }
    void setB_processaEnabled(bool e) override { b_processa = e; }
    void Refresh() override { ++repinturas; }

    QString edit2;
    QString label8 = QStringLiteral("Confirmação de Agendamento");  // as the form resource has it
    std::optional<bool> b_processa;                                 // not set until a reading ends
    int repinturas = 0;
    Query q_retorno;
    UpdateSQL upd_retorno;
    Query q_localiza;
};

// One row of Q_Retorno as text, for comparisons; empty for null.
struct LinhaLida {
    QString ID, SITUACAO, FORNECEDOR, BANCO, AGENCIA, CAMPO_TOTAL, NUMERO_PAGAMENTO, VALOR_DOCUMENTO, VALOR_PAGAMENTO,
        FORMA_PAGAMENTO, DATA_VENCIMENTO, DATA_PAGAMENTO, IR1, IR2, NUMERO_TITULO, TIPO, CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE,
        AGENDAMENTO, TIPO_DOCUMENTO, IR3, IR4, IR5, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE;
};
std::vector<LinhaLida> LinhasDe(Query& q);

class BaseRetorno : public ::testing::Test {
protected:
    BaseRetorno();
    ~BaseRetorno() override;

    void exec(const QString& sql) { conexao->execScript(sql); }
    // A payment in the given status ('E' sent, 'A' approved, 'P' pending); payment 1 is there,
    // sent.
    void pagamento(qint64 seq, char situacao);
    // An item of a payment (1 unless said); retorno 'O' when already confirmed.
    void item(qint64 seq, qint64 titulo, qint64 modalidade, const char* retorno = nullptr, qint64 pagamento = 1);
    void transferencia(qint64 id, const char* retorno = nullptr);
    QString coluna(const QString& sql);  // first column of the first row, as text
    // the first column of every row, joined by the separator
    QString juntas(const QString& sql, const QString& separador = QStringLiteral(" "))
    {
        return JuntaLinhas(*conexao, sql, separador);
    }

    // Writes the lines (CR LF, Windows-1252) or raw bytes and points Edit2 at the file.
    QString arquivo(const QStringList& linhas, const QString& nome = QStringLiteral("retorno.ret"));
    // What the reader refuses the file with, in the clerk's words; a reading that refuses
    // nothing is a failure of the test.
    template <class Leitor>
    QString recusa(Leitor&& leitor)
    {
        try {
            leitor(F_Processar_Retorno);
        } catch (const EConvertError& e) {
            return e.Message();
        }
        ADD_FAILURE() << "no error";
        return {};
    }
    QString arquivoBytes(const QByteArray& bytes, const QString& nome = QStringLiteral("retorno.ret"));

    QTemporaryDir pasta;
    std::shared_ptr<sql::Connection> conexao;
    std::unique_ptr<Database> banco;
    ui::ScriptedDialogs dialogos;
    std::unique_ptr<ui::ScopedDialogs> seam;
    std::unique_ptr<FormRetornoTeste> form;
    TF_Processar_Retorno* F_Processar_Retorno = nullptr;
};

// A 240-character record: blanks with the given texts placed at their 1-based positions.
QString Registro(std::initializer_list<std::pair<int, QString>> campos);

}  // namespace kelto::teste
