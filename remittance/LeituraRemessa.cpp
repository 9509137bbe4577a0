/*
 * Turns the rows of the payment form's queries into the typed structs the layouts use. LePagamento
 * and LeParametro copy one current row through name-pasting macros, and LeLotes walks Q_Lote from
 * its first row. The items go through a table of column-to-member pointers read by LeitorColunas,
 * which looks every field up once and then fills an ItemArquivo per row, preferring the row's
 * unpacked values and falling back to the field. ItensArquivo keeps one such reader for its query
 * and, on a full pass, notes which (FINALIDADE_DOC, MODALIDADE_PAGAMENTO) pair each row holds, so
 * later passes for one batch can skip the other rows unread.
 */
#include "remittance/LeituraRemessa.h"

#include "remittance/ItensArquivo.h"

#include "platform/data/DataSet.h"
#include "platform/data/StoredValue.h"
#include "shared/Dinheiro.h"

namespace kelto {

namespace {

QString Texto(DataSet& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
// A null amount reads as 0 cents rather than failing; any other value goes through ValorEmCentavos
// from its floating value.
qint64 Centavos(DataSet& q, const char* nome)
{
    Field& f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? 0 : ValorEmCentavos(f.AsFloat());
}
qint64 Inteiro(DataSet& q, const char* nome)
{
    Field& f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? 0 : f.AsLargeInt();
}
// A null timestamp gives an invalid QDateTime, so a caller can tell "no value" apart from any real
// moment.
QDateTime DataHora(DataSet& q, const char* nome)
{
    Field& f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? QDateTime() : FromTDateTime(f.AsDateTime());
}
// Unlike the readers above there is no null test here: a null date yields whatever the field's
// AsDate gives.
QDate Data(DataSet& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsDate(); }

// A code the layouts compare or write (a launch form, a purpose, a kind) without the blanks a
// stored text may carry around it: " 22" and "22 " are form 22 in every layout, its batch and
// its records. Trimmed here, once, so that no layout meets the stored text. A code of blanks
// only is no code, and stays as it was stored (Safra finds a blank among its credits' list).
void AparaCodigo(QString& s)
{
    // The usual case costs nothing: an empty text, or one whose first and last characters are not
    // blanks, is left untouched.
    if (s.isEmpty() || !(s.front().isSpace() || s.back().isSpace())) return;
    QString aparado = s.trimmed();
    // Example: " 22" becomes "22", while "   " trims to empty and is therefore kept as "   ".
    if (!aparado.isEmpty()) s = std::move(aparado);
}

}  // namespace

// Each macro stringifies the member's name as the column's name, so a struct member and its column
// must be spelt alike.
#define KT(n) r.n = Texto(q, #n)
#define KC(n) r.n = Centavos(q, #n)
#define KI(n) r.n = Inteiro(q, #n)
#define KD(n) r.n = Data(q, #n)

// DATA is a timestamp and REMESSA_PIX an int, so those two are read by hand instead of through the
// macros.
PagamentoRemessa LePagamento(DataSet& q)
{
    PagamentoRemessa r;
    KI(SEQUENCIAL_PAGAMENTO);
    KT(CODIGO_BANCO);
    KT(NUMERO_CONTA);
    r.DATA = DataHora(q, "DATA");
    KT(USUARIO);
    KD(DATA_PAGAMENTO);
    KC(VALOR_TOTAL);
    KT(SITUACAO);
    KI(SEQUENCIAL_CONTA_CORRENTE);
    KT(NUMERO_PAGAMENTO);
    KT(RAZAO_SOCIAL_EMPRESA);
    KT(LEIAUTE_PAGFOR);
    r.REMESSA_PIX = int(Inteiro(q, "REMESSA_PIX"));
    KT(DATA_PAGAMENTO_ARQUIVO);
    return r;
}

ParametroRemessa LeParametro(DataSet& q)
{
    ParametroRemessa r;
    // With no parameter row every member keeps its default: zero or an empty text.
    if (q.IsEmpty()) return r;
    r.QUANTIDADE_APROVACAO = int(Inteiro(q, "QUANTIDADE_APROVACAO"));
    KT(CODIGO_TIPO_BAIXA);
    KI(SEQUENCIAL_CONTA_CORRENTE);
    KT(CODIGO_ESPECIE_MOVIMENTO);
    KT(CODIGO_HISTORICO_BANCARIO);
    KT(DIRETORIO_ARQUIVO_REMESSA);
    KT(DIRETORIO_ARQUIVO_RETORNO);
    KT(NUMERO_PAGAMENTO);
    KI(SEQUENCIAL_PAGA_ELETRONICO);
    KT(RAZAO_SOCIAL_EMPRESA);
    KT(CODIGO_BANCO);
    KT(BANCO);
    KT(CODIGO_AGENCIA);
    KT(DIGITO_AGENCIA);
    KT(AGENCIA);
    KT(ENDERECO_AGENCIA);
    KT(NUMERO_CONTA);
    KT(DIGITO_CONTA);
    KT(NOME_CONTA);
    KT(NUMERO_CONTA_HSBC);
    KT(NUMERO_CONTA_BRASIL);
    KT(DIGITO_CONTA_HSBC);
    KT(DIGITO_CONTA_BRASIL);
    KT(IDENTIFICACAO_EMPRESA);
    KT(CONTA_COMPLEMENTAR);
    KT(CNPJ_EMPRESA);
    KT(CODIGO_CONVENIO_PAGAMENTO);
    KT(TIPO_INSCRICAO_EMPRESA);
    KT(HISTORICO);
    KT(TIPO_ESPECIE);
    KT(DESCRICAO_BAIXA);
    KT(ENDERECO);
    KT(CIDADE);
    KT(UF);
    KT(CEP);
    KT(COMPLEMENTO_CEP);
    KT(CODIGO_CONVENIO_SANTANDER);
    KT(VERSAO_LEIAUTE_ARQUIVO_PAGFOR);
    KT(DENSIDADE_GRAVACAO_PAGFOR);
    return r;
}

namespace {

// One column of Q_Arquivo and the member of ItemArquivo it fills.
struct ColunaItem {
    // Texto and Codigo fill `texto`, Centavos and Inteiro fill `numero`, Inteiro32 fills
    // `inteiro`, Data fills `data`; the other pointers stay null, and the macros below set them by
    // position in exactly this order.
    enum class Tipo { Texto, Codigo, Centavos, Inteiro, Inteiro32, Data };
    const char* nome;
    Tipo tipo;
    QString ItemArquivo::*texto = nullptr;
    qint64 ItemArquivo::*numero = nullptr;
    int ItemArquivo::*inteiro = nullptr;
    QDate ItemArquivo::*data = nullptr;
};

#define CT(n)                                                                                                                    \
    ColunaItem { #n, ColunaItem::Tipo::Texto, &ItemArquivo::n }
#define CK(n)                                                                                                                    \
    ColunaItem { #n, ColunaItem::Tipo::Codigo, &ItemArquivo::n }
#define CC(n)                                                                                                                    \
    ColunaItem { #n, ColunaItem::Tipo::Centavos, nullptr, &ItemArquivo::n }
#define CI(n)                                                                                                                    \
    ColunaItem { #n, ColunaItem::Tipo::Inteiro, nullptr, &ItemArquivo::n }
#define CI32(n)                                                                                                                  \
    ColunaItem { #n, ColunaItem::Tipo::Inteiro32, nullptr, nullptr, &ItemArquivo::n }
#define CD(n)                                                                                                                    \
    ColunaItem { #n, ColunaItem::Tipo::Data, nullptr, nullptr, nullptr, &ItemArquivo::n }

// In the order the columns are read: the first one missing or unreadable is the one reported.
const std::vector<ColunaItem>& ColunasItem()
{
    // Built once; its order is also the order in which LeitorColunas looks the fields up and
    // writes the members.
    static const std::vector<ColunaItem> colunas{
        CK(TIPO),
        CI(CODIGO_EMPRESA),
        CI(SEQUENCIAL_ITEM_PAGAMENTO),
        CI(SEQUENCIAL_TITULO_PAGAR),
        CT(RAZAO_SOCIAL_EMPRESA),
        CT(CGC_EMPRESA),
        CT(INSCRICAO_EMPRESA),
        CT(NUMERO_TITULO),
        CT(NUMERO_TITULO_BANCO),
        CD(DATA_EMISSAO_SEM_FORMATO),
        CT(DATA_EMISSAO),
        CD(DATA_VENCIMENTO_SEM_FORMATO),
        CT(DATA_VENCIMENTO),
        CT(DATA_DESCONTO),
        CD(DATA_DESCONTO1),
        CD(DATA_VENCIMENTO_ORIGINAL),
        CK(TIPO_DESCONTO),
        CC(DESCONTO),
        CC(DESCONTO_DIARIO),
        CC(DESPESAS),
        CC(ABATIMENTO),
        CC(MULTA),
        CC(MORA_DIARIA),
        CK(TIPO_DOCUMENTO),
        CT(DIGITO_CODIGO_BARRA),
        CD(DATA_VENCIMENTO_BOLETO),
        CD(DATA_PAGAMENTO_BOLETO),
        CT(CODIGO_INDICE),
        CT(CODIGO_MOEDA),
        CC(VALOR_DOCUMENTO),
        CI32(DIAS_ATRASO),
        CT(CARTEIRA),
        CT(NOSSO_NUMERO),
        CT(FATOR_VENCIMENTO),
        CK(MODALIDADE_PAGAMENTO),
        CT(DESCRICAO_MODALIDADE),
        CT(CAMPO_LIVRE),
        CT(INSTRUCAO),
        CK(FINALIDADE_DOC),
        CT(TIPO_CONTA_TITULO_PAGAR),
        CT(TIPO_PESSOA),
        CI(CODIGO_FORNECEDOR),
        CT(RAZAO_SOCIAL_FORNECEDOR),
        CT(ENDERECO_FORNECEDOR),
        CT(BAIRRO_FORNECEDOR),
        CT(CIDADE_FORNECEDOR),
        CT(CEP_FORNECEDOR),
        CT(CGC_FORNECEDOR),
        CT(UF_FORNECEDOR),
        CT(CPF_FORNECEDOR),
        CK(TIPO_CONTA),
        CT(CODIGO_BANCO_FORNECEDOR),
        CT(CODIGO_AGENCIA_FORNECEDOR),
        CT(DIGITO_AGENCIA_FORNECEDOR),
        CT(CONTA_CORRENTE),
        CT(CONTA_CORRENTE_HSBC),
        CT(DIGITO_CONTA_CORRENTE),
        CT(DIGITO_CONTA_CORRENTE_HSBC),
        CT(RAZAO_SOCIAL_FAVORECIDO),
        CK(TIPO_PESSOA_FAVORECIDO),
        CT(CNPJ_FAVORECIDO),
        CT(CPF_FAVORECIDO),
        CT(HORA_CONSULTA_SALDO),
        CC(VALOR_BRUTO),
        CK(CODIGO_COMPENSACAO),
        CI(CODIGO_PARAMETRO_PAG_INSS),
        CT(TIPO_CONTRIBUINTE),
        CT(ID_CONTRIBUINTE),
        CT(NOME_CONTRIBUINTE),
        CT(CODIGO_RECEITA_TRIBUTO),
        CT(NUMERO_REFERENCIA_TRIBUTO),
        CT(CODIGO_DIVIDA_ATIVA),
        CT(INSCRICAO_ESTADUAL_TRIBUTO),
        CT(NUMERO_PARCELA_NOTIFICACAO),
        CT(EXERCICIO),
        CT(RENAVAM),
        CT(NOVO_RENAVAM),
        CT(UNIDADE_FEDERATIVA),
        CT(CODIGO_MUNICIPIO),
        CT(PLACA),
        CC(VALOR_RECEITA_BRUTA_ACUMULADA),
        CI32(PAGAMENTO_FGTS),
        CT(ID_FGTS),
        CT(NUMERO_LACRE_CONECT_SOCIAL),
        CT(DIGITO_LACRE_CONECT_SOCIAL),
        CT(NOME_BANCO_FORNECEDOR),
        CT(CODIGO_FILIAL),
        CT(EMAIL_FORNECEDOR),
        CT(FONE_FORNECEDOR),
        CT(LINHA_DIGITAVEL_BOLETO),
        CT(CODIGO_BARRA_BOLETO),
        CC(VALOR_HONORARIO),
        CC(TAXA_BOLETO),
        CC(VALOR_NOMINAL_TITULO),
        CC(VALOR_OUTRAS_ENTIDADES),
        CT(ORIGEM),
        CT(CODIGO_RASTREAMENTO),
        CT(CODIGO_MOTIVO_ALEGACAO),
        CT(RECONHECIMENTO_DIVIDA),
        CT(MOEDA),
        CT(RAZAO_SOCIAL_PAGADOR),
        CT(TIPO_PESSOA_PAGADOR),
        CT(CNPJ_CPF_PAGADOR),
        CT(RAZAO_SOCIAL_SACADOR),
        CT(TIPO_PESSOA_SACADOR),
        CT(CNPJ_CPF_SACADOR),
        CK(TIPO_CHAVE),
        CT(CHAVE_PIX),
        CT(PIX_QRCODE),
        CT(CODIGO_ISPB),
        CI32(REMESSA_PIX),
        CT(INFORMACAO_PIX),
        CT(COMP_TIPO_SERVICO),
        CD(DATA_PAGAMENTO_SEM_FORMATO),
        CT(OBSERVACAO_PAGFOR),
        CT(INDICATIVO_FORMA_PAGAMENTO),
        CC(VALOR_MORA),
        CI32(QTD_PAGAMENTOS),
        CC(VALOR_TOTAL),
    };
    return colunas;
}

#undef CT
#undef CK
#undef CC
#undef CI
#undef CI32
#undef CD

// The columns of one open of Q_Arquivo, looked up once.
struct LeitorColunas {
    // Every lookup by name happens here, in the columns' order, so a column the query lacks fails
    // when the reader is built, before any row is read.
    explicit LeitorColunas(DataSet& q) : q_(&q)
    {
        const std::vector<ColunaItem>& colunas = ColunasItem();
        passos.reserve(colunas.size());
        for (const ColunaItem& c : colunas) passos.push_back({&c, &q.FieldByName(QLatin1String(c.nome))});
        // Kept apart so a batch's pass can test a row's pair without reading the whole row.
        finalidade = &q.FieldByName(QStringLiteral("FINALIDADE_DOC"));
        modalidade = &q.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"));
    }

    // The current row into r, every member written, in the columns' order: the first column
    // missing or unreadable is the one reported, the members before it written.
    void Le(ItemArquivo& r) const
    {
        const PackedRow* linha = q_->currentValues();
        if (!linha) {  // a record being edited: its values are the fields' own
            for (const Passo& p : passos) LeCampo(*p.coluna, *p.campo, r);
            return;
        }
        // The row's values are unpacked once, then each column tries that path and falls back to
        // the field only when LeValor declines, so an unusual value still gets the field's
        // conversion or its error.
        valores_.le(*linha);
        for (const Passo& p : passos)
            if (!LeValor(*p.coluna, *p.campo, r)) LeCampo(*p.coluna, *p.campo, r);
    }

    // The column through its field: every kind of value, and the errors.
    static void LeCampo(const ColunaItem& c, const Field& f, ItemArquivo& r)
    {
        // Each branch converts through the field, which is where a value of the wrong kind raises
        // its error.
        switch (c.tipo) {
        case ColunaItem::Tipo::Texto: f.AssignString(r.*c.texto); break;
        case ColunaItem::Tipo::Codigo:
            f.AssignString(r.*c.texto);
            AparaCodigo(r.*c.texto);
            break;
        case ColunaItem::Tipo::Centavos: r.*c.numero = ValorEmCentavos(f.AsFloat()); break;
        case ColunaItem::Tipo::Inteiro: r.*c.numero = f.AsLargeInt(); break;
        case ColunaItem::Tipo::Inteiro32: r.*c.inteiro = int(f.AsLargeInt()); break;
        case ColunaItem::Tipo::Data: r.*c.data = f.AsDate(); break;
        }
    }

    // The column from the row's values found once, as the field reads them, for the values a row
    // usually holds: a null, a number, a text kept one byte a character. False for any other,
    // which the field reads (and refuses).
    bool LeValor(const ColunaItem& c, const Field& f, ItemArquivo& r) const
    {
        // A field with no place in the unpacked row has nothing there to read, so it is left to
        // the field.
        if (f.Index() < 0) return false;
        const PackedRow::Valores::Valor& v = valores_[f.Index()];
        switch (c.tipo) {
        case ColunaItem::Tipo::Texto: return stored::AssignString(f.DataType(), v, r.*c.texto);
        case ColunaItem::Tipo::Codigo:
            if (!stored::AssignString(f.DataType(), v, r.*c.texto)) return false;
            AparaCodigo(r.*c.texto);
            return true;
        case ColunaItem::Tipo::Centavos: {
            double d;
            if (!stored::AsFloat(v, d)) return false;
            r.*c.numero = ValorEmCentavos(d);
            return true;
        }
        // Both integer kinds share one conversion; only the member written differs, the 32-bit one
        // taking int(i).
        case ColunaItem::Tipo::Inteiro:
        case ColunaItem::Tipo::Inteiro32: {
            qint64 i;
            if (!stored::AsLargeInt(v, i)) return false;
            if (c.tipo == ColunaItem::Tipo::Inteiro)
                r.*c.numero = i;
            else
                r.*c.inteiro = int(i);
            return true;
        }
        case ColunaItem::Tipo::Data: return stored::AsDate(v, r.*c.data);
        }
        return false;
    }

    struct Passo {
        const ColunaItem* coluna;
        const Field* campo;
    };

    DataSet* q_;
    // One buffer refilled by every call to Le; mutable because Le is const.
    mutable PackedRow::Valores valores_;
    std::vector<Passo> passos;  // in the columns' order
    const Field* finalidade = nullptr;
    const Field* modalidade = nullptr;
};

}  // namespace

// Besides the columns, the batch pair of every row, learnt in the first pass that reads them all:
// a batch's pass then goes by the rows of the other pairs without reading them again.
struct ItensArquivo::Leitor : LeitorColunas {
    using LeitorColunas::LeitorColunas;

    struct Par {
        QString finalidade, modalidade;
    };
    // Distinct pairs in the order first met; parDaLinha holds their indices.
    std::vector<Par> pares;
    // Example: rows holding pairs A, B, A give pares {A, B} and parDaLinha {0, 1, 0}.
    std::vector<int> parDaLinha;  // by the row's place in the query
    bool completo = false;

    // Once the map is complete it is kept: later passes neither clear nor rebuild it.
    void Comeca()
    {
        if (completo) return;
        parDaLinha.clear();
    }
    void Anota(const QString& finalidade, const QString& modalidade)
    {
        if (completo) return;
        // Linear search over the pairs met so far; a pair not found takes the next index.
        int k = 0;
        while (k < int(pares.size()) && (pares[k].finalidade != finalidade || pares[k].modalidade != modalidade)) ++k;
        if (k == int(pares.size())) pares.push_back({finalidade, modalidade});
        parDaLinha.push_back(k);
    }
    // Complete only when every row of the query was noted; a pass cut short by an exception never
    // gets here, and a differing count leaves the map incomplete so the next pass starts it over.
    void Conclui(int linhas) { completo = int(parDaLinha.size()) == linhas; }
    // -1 for a pair no row holds; ParaCadaDoPar then matches no row and never calls its visitor.
    int Indice(const QString& finalidade, const QString& modalidade) const
    {
        for (std::size_t k = 0; k < pares.size(); ++k)
            if (pares[k].finalidade == finalidade && pares[k].modalidade == modalidade) return int(k);
        return -1;
    }
};

ItensArquivo::ItensArquivo(DataSet& q) : q_(q) {}
ItensArquivo::~ItensArquivo() = default;

ItensArquivo::Leitor& ItensArquivo::leitor() const
{
    // Created on first use and kept, so the field lookups happen once per ItensArquivo.
    if (!leitor_) leitor_ = std::make_unique<Leitor>(q_);
    return *leitor_;
}

bool ItensArquivo::empty() const { return q_.IsEmpty(); }
// RecordCount is asked only of a non-empty query; an empty one gives 0.
int ItensArquivo::size() const { return q_.IsEmpty() ? 0 : q_.RecordCount(); }

void ItensArquivo::ParaCada(const Visita& f) const
{
    ItemArquivo item;
    q_.First();
    if (q_.Eof()) return;
    Leitor& l = leitor();
    l.Comeca();
    for (; !q_.Eof(); q_.Next()) {
        l.Le(item);
        l.Anota(item.FINALIDADE_DOC, item.MODALIDADE_PAGAMENTO);
        f(item);
    }
    // After a whole pass this is what lets ParaCadaDoPar skip rows.
    l.Conclui(q_.RecordCount());
}

void ItensArquivo::ParaCadaDoPar(const QString& finalidade, const QString& modalidade, const Visita& f) const
{
    ItemArquivo item;
    q_.First();
    if (q_.Eof()) return;
    Leitor& l = leitor();
    // The map is trusted only while complete and matching the query's current row count; otherwise
    // the path below rebuilds it.
    if (l.completo && int(l.parDaLinha.size()) == q_.RecordCount()) {
        const int par = l.Indice(finalidade, modalidade);
        for (std::size_t linha = 0; !q_.Eof(); q_.Next(), ++linha) {
            // Rows of other pairs are passed by the cursor without being read.
            if (l.parDaLinha[linha] != par) continue;
            l.Le(item);
            f(item);
        }
        return;
    }
    // This path reads just the two code fields of each row and notes every row's pair, so it
    // completes the map for the next batch.
    l.Comeca();
    for (; !q_.Eof(); q_.Next()) {
        QString finalidadeLinha = l.finalidade->AsString();
        QString modalidadeLinha = l.modalidade->AsString();
        // Trimmed as Le trims Codigo columns, so the pair noted here equals the one a full read
        // notes and a row stored as " 22" matches batch "22".
        AparaCodigo(finalidadeLinha);
        AparaCodigo(modalidadeLinha);
        l.Anota(finalidadeLinha, modalidadeLinha);
        if (finalidadeLinha != finalidade || modalidadeLinha != modalidade) continue;
        l.Le(item);
        f(item);
    }
    l.Conclui(q_.RecordCount());
}

ItemArquivo ItensArquivo::Primeiro() const
{
    ItemArquivo item;
    q_.First();
    // Moves the cursor to the first row; on an empty query the item comes back with every member
    // at its default.
    if (!q_.Eof()) leitor().Le(item);
    return item;
}

std::vector<ItemArquivo> ItensArquivo::Todos() const
{
    std::vector<ItemArquivo> itens;
    itens.reserve(std::size_t(size()));
    // Copies each item, since ParaCada hands over the same reused object for every row.
    ParaCada([&itens](const ItemArquivo& item) { itens.push_back(item); });
    return itens;
}

std::vector<LoteRemessa> LeLotes(DataSet& q)
{
    std::vector<LoteRemessa> lotes;
    for (q.First(); !q.Eof(); q.Next()) {
        LoteRemessa r;
        KT(FINALIDADE_DOC);
        KT(MODALIDADE_PAGAMENTO);
        AparaCodigo(r.FINALIDADE_DOC);  // as the items' pair
        AparaCodigo(r.MODALIDADE_PAGAMENTO);
        // Both counts are narrowed to int; a null reads as 0.
        r.NUMERO_LOTE = int(Inteiro(q, "NUMERO_LOTE"));
        r.QTDE_LOTES = int(Inteiro(q, "QTDE_LOTES"));
        lotes.push_back(r);
    }
    return lotes;
}

}  // namespace kelto
