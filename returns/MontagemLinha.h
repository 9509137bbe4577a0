#pragma once
// The rows a reading appends to Q_Retorno: its columns, found once per reading, and the texts of a
// row put together without a text of their own per piece.
#include "platform/core/Formatos.h"
#include "platform/data/Query.h"
#include "returns/LeitorRetorno.h"

#include <QStringView>
#include <algorithm>
#include <cstring>
#include <string>

namespace kelto::leitura {

// A text put together piece by piece in one reused buffer, without a call into the text class
// per piece: CAMPO_TOTAL and NUMERO_TITULO of every row.
class Montagem {
public:
    void limpa() { n_ = 0; }
    void poe(char16_t c)
    {
        cabe(1);
        d_[static_cast<std::size_t>(n_++)] = c;
    }
    void poe(QStringView v)
    {
        cabe(v.size());
        if (!v.isEmpty()) std::memcpy(d_.data() + n_, v.data(), static_cast<std::size_t>(v.size()) * sizeof(char16_t));
        n_ += v.size();
    }
    void digitos(QStringView v)
    {  // the digits of v alone, as SomenteNumeros gives them
        cabe(v.size());
        for (const QChar c : v)
            if (c >= u'0' && c <= u'9') d_[static_cast<std::size_t>(n_++)] = c.unicode();
    }
    void numero(double v)
    {  // the text FloatToStr gives v
        cabe(20);
        const int n = DigitosInteiro(v, d_.data() + n_);
        if (n >= 0)
            n_ += n;
        else
            poe(FloatToStr(v));
    }
    QStringView vista() const { return QStringView(d_.data(), n_); }

private:
    void cabe(qsizetype k)
    {
        if (n_ + k > static_cast<qsizetype>(d_.size()))
            d_.resize(std::max<std::size_t>(2 * d_.size(), static_cast<std::size_t>(n_ + k + 256)));
    }
    std::u16string d_ = std::u16string(256, u' ');
    qsizetype n_ = 0;
};

// The columns of Q_Retorno, found once per reading.
struct CamposRetorno {
    Field *ID, *SITUACAO, *FORNECEDOR, *BANCO, *AGENCIA, *DIGITO_AGENCIA, *CONTA_CORRENTE, *DIGITO_CONTA_CORRENTE, *CAMPO_TOTAL,
        *NUMERO_PAGAMENTO, *VALOR_DOCUMENTO, *VALOR_PAGAMENTO, *TIPO_DOCUMENTO, *FORMA_PAGAMENTO, *DATA_VENCIMENTO,
        *DATA_PAGAMENTO, *IR[5], *NUMERO_TITULO, *TIPO, *CODIGO_BANCO, *ID_TITULO_PAGAR_MODALIDADE, *AGENDAMENTO, *CGC,
        *PROCESSAR;

    explicit CamposRetorno(Query& q)
    {
        auto f = [&q](const char* nome) { return &q.FieldByName(QString::fromLatin1(nome)); };
        ID = f("ID");
        SITUACAO = f("SITUACAO");
        FORNECEDOR = f("FORNECEDOR");
        BANCO = f("BANCO");
        AGENCIA = f("AGENCIA");
        DIGITO_AGENCIA = f("DIGITO_AGENCIA");
        CONTA_CORRENTE = f("CONTA_CORRENTE");
        DIGITO_CONTA_CORRENTE = f("DIGITO_CONTA_CORRENTE");
        CAMPO_TOTAL = f("CAMPO_TOTAL");
        NUMERO_PAGAMENTO = f("NUMERO_PAGAMENTO");
        VALOR_DOCUMENTO = f("VALOR_DOCUMENTO");
        VALOR_PAGAMENTO = f("VALOR_PAGAMENTO");
        TIPO_DOCUMENTO = f("TIPO_DOCUMENTO");
        FORMA_PAGAMENTO = f("FORMA_PAGAMENTO");
        DATA_VENCIMENTO = f("DATA_VENCIMENTO");
        DATA_PAGAMENTO = f("DATA_PAGAMENTO");
        IR[0] = f("IR1");
        IR[1] = f("IR2");
        IR[2] = f("IR3");
        IR[3] = f("IR4");
        IR[4] = f("IR5");
        NUMERO_TITULO = f("NUMERO_TITULO");
        TIPO = f("TIPO");
        CODIGO_BANCO = f("CODIGO_BANCO");
        ID_TITULO_PAGAR_MODALIDADE = f("ID_TITULO_PAGAR_MODALIDADE");
        AGENDAMENTO = f("AGENDAMENTO");
        CGC = f("CGC");
        PROCESSAR = f("PROCESSAR");
    }
};

// The same columns as the appender takes them, each checked once for the whole reading.
struct ColunasRetorno {
    using Coluna = DataSet::Appender::Column;
    Coluna ID, SITUACAO, FORNECEDOR, BANCO, AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, CAMPO_TOTAL,
        NUMERO_PAGAMENTO, VALOR_DOCUMENTO, VALOR_PAGAMENTO, TIPO_DOCUMENTO, FORMA_PAGAMENTO, DATA_VENCIMENTO, DATA_PAGAMENTO,
        IR[5], NUMERO_TITULO, TIPO, CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE, AGENDAMENTO, CGC, PROCESSAR;

    ColunasRetorno(const DataSet::Appender& n, const CamposRetorno& c)
        : ID(n.column(*c.ID)),
          SITUACAO(n.column(*c.SITUACAO)),
          FORNECEDOR(n.column(*c.FORNECEDOR)),
          BANCO(n.column(*c.BANCO)),
          AGENCIA(n.column(*c.AGENCIA)),
          DIGITO_AGENCIA(n.column(*c.DIGITO_AGENCIA)),
          CONTA_CORRENTE(n.column(*c.CONTA_CORRENTE)),
          DIGITO_CONTA_CORRENTE(n.column(*c.DIGITO_CONTA_CORRENTE)),
          CAMPO_TOTAL(n.column(*c.CAMPO_TOTAL)),
          NUMERO_PAGAMENTO(n.column(*c.NUMERO_PAGAMENTO)),
          VALOR_DOCUMENTO(n.column(*c.VALOR_DOCUMENTO)),
          VALOR_PAGAMENTO(n.column(*c.VALOR_PAGAMENTO)),
          TIPO_DOCUMENTO(n.column(*c.TIPO_DOCUMENTO)),
          FORMA_PAGAMENTO(n.column(*c.FORMA_PAGAMENTO)),
          DATA_VENCIMENTO(n.column(*c.DATA_VENCIMENTO)),
          DATA_PAGAMENTO(n.column(*c.DATA_PAGAMENTO)),
          IR{n.column(*c.IR[0]), n.column(*c.IR[1]), n.column(*c.IR[2]), n.column(*c.IR[3]), n.column(*c.IR[4])},
          NUMERO_TITULO(n.column(*c.NUMERO_TITULO)),
          TIPO(n.column(*c.TIPO)),
          CODIGO_BANCO(n.column(*c.CODIGO_BANCO)),
          ID_TITULO_PAGAR_MODALIDADE(n.column(*c.ID_TITULO_PAGAR_MODALIDADE)),
          AGENDAMENTO(n.column(*c.AGENDAMENTO)),
          CGC(n.column(*c.CGC)),
          PROCESSAR(n.column(*c.PROCESSAR))
    {}
};

}  // namespace kelto::leitura
