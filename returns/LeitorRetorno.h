#pragma once
// The reading frame shared by the return readers. A reader is a profile (PerfilRetorno): the
// header test, the kind of file and its caption, which records it selects, the positions it reads
// per segment, how a payment reference becomes a look-up key, the status rule and the button
// rule. LeRetorno runs the frame on the host's form:
//
//   1. empties Q_Retorno (the deletion stays in the cached updates);
//   2. counts the lines of the file (a reader without a header rule counts them in the walk
//      ahead that gathers the numbers the file names, below); 3. repaints the form;
//   4. tests the header for a remittance file; 5. sets tipo_retorno and the caption;
//   6. walks the lines; every selected record is looked up and, when its item is found and
//      still unconfirmed, becomes one row of Q_Retorno. The items the file names are fetched
//      beforehand with the reader's range statement over runs of close numbers, which gives each
//      record what its own look-up would; the rows go in through one appender;
//   7. moves Q_Retorno to its first row and sets b_processa.
//
// Beside this file: the line's fields (CamposLinha), its dates (DatasRetorno), which lines are
// records (SelecaoRegistros), the look-up of the items (ConsultaItens) and the rows put into
// Q_Retorno (MontagemLinha); the lines of the file are ArquivoRetorno's.
//
// It writes nothing to the database: it only runs look-ups. It keeps no state between calls. The
// file is read through in blocks, one line at a time, so a large return costs about the size of
// its rows in memory.
// A record whose item is not found, or whose look-up fails for any reason, gives no row and no
// message; a conversion error of an amount, a number column or an effective date that the
// status needs stops the reading with EConvertError, the rows posted before staying.
//
// The layouts that are not CNAB 240 are profiles too: their own record selection (every line after
// the header, or record kinds at their positions), a header test at any position and value,
// amounts in reais and centavos, dates of six digits, a text key (a tracking code) and the result
// columns only they fill (CGC, PROCESSAR, TIPO "X", the other CAMPO_TOTAL forms).
//
// A damaged file must not give wrong rows: a selected record that ends before the last position
// of its reference, amounts, dates or first occurrence code (the texts after them and the second to
// fifth codes may be missing, and read as blanks) stops the reading with EConvertError naming the
// line, before its look-up. An amount or a number field must be all digits, as the layouts write
// them (a number field of blanks only reads as empty; a layout that trims its fields trims them
// first): "8472,20", "1E+05", " 12" or "+12" would read as another value through StrToFloat, so
// they are conversion errors like any non-number. A date is all digits and a day that exists, or
// it is no date: a due date is then left empty, an effective date that the status needs stops the
// reading.
#include "platform/core/DataHora.h"
#include "returns/TF_Processar_Retorno.h"
#include "shared/U_Datamodule_Library.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kelto {

// Positions 1-based and inclusive; {0, 0} reads as the empty text.
struct Faixa {
    int de = 0;
    int ate = 0;
    friend bool operator==(const Faixa&, const Faixa&) = default;
};

enum class FormaCampoTotal {
    Conta,         // BANCO/AGENCIA-DIGITO_AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE
    Nome,          // BANCO/FORNECEDOR
    AgenciaConta,  // BANCO/AGENCIA/CONTA_CORRENTE
    Tributo,       // BANCO/<tax form named by its code>/FORNECEDOR; not set for another code
    Nenhuma,       // not set
};

// How a date field is written. Two-digit years: DDMMAA and AAMMDD are placed within 50 years
// before and 49 after the current year; DDMMAA20 is always 20yy.
enum class FormaData { DDMMAAAA, AAAAMMDD, DDMMAA, AAMMDD, DDMMAA20 };

// What a reader takes from one segment.
struct PosicoesSegmento {
    QChar segmento;
    Faixa referencia, fornecedor, banco;
    Faixa agencia, digitoAgencia, conta, digitoConta;
    Faixa valorDocumento, valorPagamento;  // digits in cents (or reais: centavos below)
    Faixa vencimento, efetiva;             // dates in formaData
    FormaCampoTotal forma = FormaCampoTotal::Nome;
    // Not 0: agency, account and the account form only when BANCO is this bank (the bar code
    // of a segment O of the file's own bank carries them); otherwise those stay empty and the
    // name form is used.
    int bancoDaConta = 0;
    // Not empty: in a batch of transfers between own accounts (service "50" at 010-011 of its
    // batch header) the reference is read here and looked up among the transfer items.
    Faixa referenciaTransferencia;
    // Not null: these positions serve only the records of the segment for which it holds (a
    // bank that lays one segment out by what it pays); the first set that holds is taken.
    bool (*quando)(const QString& linha) = nullptr;

    FormaData formaData = FormaData::DDMMAAAA;  // of vencimento and efetiva
    // Not empty: the amounts are reais at valorDocumento/valorPagamento and centavos here.
    Faixa centavosDocumento, centavosPagamento;
    Faixa cgc;             // CGC; empty: not set
    Faixa numeroTitulo;    // NUMERO_TITULO from the line; empty: the look-up's title number
    Faixa tipoDocumento;   // TIPO_DOCUMENTO from the line; empty: the profile's rule
    Faixa formaPagamento;  // FORMA_PAGAMENTO from the line; empty: the batch's launch form
    int bancoFixo = 0;     // not 0: BANCO is this bank, whatever the line holds
    // FormaCampoTotal::Tributo: the code at `tributo` and the name of the tax form it stands for.
    Faixa tributo;
    std::vector<std::pair<QString, QString>> tributos;
    // Set: this segment's occurrence codes, in place of the profile's.
    std::optional<std::array<Faixa, 5>> ocorrencias;
};

// How the J-52 record (segment J, 018-019 "52") is treated.
enum class RegraJ52 {
    PulaComPosicao015Vazia,  // passed over only when 015 is blank; otherwise read as a J
    PulaSempre,              // 015 not looked at
    LeComoJ,                 // looked up like any J
};

// The look-up key of a payment reference.
struct ChaveRetorno {
    // Texto: a tracking code, looked up with the profile's sqlTexto; its NUMERO_PAGAMENTO is the
    // payment item that the host's Q_LocalizaPagamento gives for the modality found.
    enum class Tipo { Item, Transferencia, Texto };
    Tipo tipo = Tipo::Item;
    double numero = 0;
    QString texto;
};

// One selected record as the status and kind-of-file rules see it.
struct RegistroRetorno {
    const QString* linha = nullptr;
    const PosicoesSegmento* posicoes = nullptr;
    QChar segmento;
    QString referencia;              // trimmed
    std::array<QString, 5> ir;       // IR1..IR5, each trimmed
    QString efetiva;                 // trimmed effective date text, in the segment's date form
    bool loteTransferencia = false;  // the reference was read at the segment's transfer position
    bool temOcorrencia(const QString& codigo) const;
};

// The last date of eight digits read and its day: a file's records mostly share their dates, so
// a date is converted once for a run of records.
class DatasRetorno {
public:
    TDateTime ddmmaaaa(const QString& texto);  // as DataRetorno(texto)

private:
    char16_t ultima_[8] = {};
    TDateTime dia_ = 0;
    bool lida_ = false;
};

// What the reading keeps while it runs.
struct EstadoRetorno {
    TF_Processar_Retorno* form = nullptr;
    int linhas = 0;           // N of the counting pass
    int contador = 0;         // C
    QString formaLancamento;  // positions 012-013 of the last batch header
    QString tipoLote;         // HSBC: "T" or "D" by 010-011 of the last batch header
    QString documentoLote;    // 010-011 of the last batch header
    bool confirmacaoPagamento = false;
    bool rejeicao = false;
    double modalidade = 0;                 // of the last payment look-up of the reading (0 before)
    DatasRetorno vencimentos, pagamentos;  // each field's dates kept apart: they alternate
};

// The status of a found record.
struct SituacaoRetorno {
    std::optional<QString> situacao;         // not set: SITUACAO stays empty
    std::optional<int> agendamento;          // not set: AGENDAMENTO stays empty
    std::optional<TDateTime> dataPagamento;  // not set or empty: DATA_PAGAMENTO stays empty
    std::optional<int> processar;            // not set: PROCESSAR stays empty
};

// The date DDMMYYYY as day/month/year. A date is its field's digits, all of them, of a day that
// exists; anything else (a blank inside, 31/02, month 13, zeros) raises EConvertError.
TDateTime DataRetorno(const QString& ddmmaaaa);
// The error of a text that is no date: "'dd/mm/yyyy' is not a valid date", parts as the field
// places them.
QString MensagemDataInvalida(const QString& texto);
// The day count of a date that exists (years 1 to 9999), as ToTDateTime of its QDate; none otherwise.
std::optional<TDateTime> DiaCivil(int ano, int mes, int dia);
// A date in the given form, trimmed: its six or eight digits, of a day that exists; EConvertError
// otherwise.
TDateTime DataRetorno(const QString& texto, FormaData forma);
// A date field made only of zeros ("00000000", "000000"): no date.
bool DataZerada(QStringView texto);

// The generic status rule: no effective date (blank or "00000000") sets nothing; IR1 "00" is
// paid, "BD" scheduled (both on the effective date, which must convert); any other IR1 rejected.
SituacaoRetorno SituacaoCNAB240(const RegistroRetorno& r, EstadoRetorno& e);

struct PerfilRetorno {
    // The layout's name, as a refusal of a file with no record of it names it.
    QString leiaute = QStringLiteral("CNAB 240");
    // 4. Header. Not 0: the first line's character at this position equal to the remittance
    // code stops the reading with the warning and the silent abort, before any row.
    int posicaoCodigoRemessa = 0;
    QString codigoRemessa = QStringLiteral("1");
    bool primeiraLinhaEhHeader = false;  // read apart from the loop (else it goes through it)
    std::function<void(const QString& header, EstadoRetorno&)> aoLerHeader;
    std::optional<int> tipoRetornoAntes;  // set before Q_Retorno is emptied

    // 5. Kind of file after counting.
    std::optional<int> tipoRetorno;
    std::optional<QString> legenda;

    // 6. Selection: record type "3" at 008 and one of these segments at 014.
    QString segmentos;
    RegraJ52 j52 = RegraJ52::PulaComPosicao015Vazia;
    bool contaTodasAsLinhas = false;  // C counts every line of the loop, not only selected records
    // Set (the record size) for a layout whose records are told by their first character, header
    // "0" and detail "1", and that reads every line after the header: a file whose first line is
    // no header of it, or with no detail of it, is of another layout and is refused, not read as
    // an empty return. A line longer than the record is none of its records.
    int tamanhoRegistro = 0;
    bool ateOFimDoArquivo = false;  // no N - 2 limit: the loop reads to the end of the file
    // Set: the last line of the file is passed over when it is the trailer record by this rule,
    // and read as any other line when it is not (a file that came without its trailer).
    std::function<bool(const QString& linha)> trailer;
    // A segment J without a bar code (018-061 all zeros) completes the PIX credit of the segment A
    // above it, which is the item's record, and the J-52 after it carries the QR code: neither is
    // selected, so that the item gives one row.
    bool pixCompletaA = false;
    std::vector<PosicoesSegmento> posicoes;
    // Set: replaces the CNAB 240 selection (type "3" at 008, segment at 014, batch headers): the
    // kind of a line, which picks the positions whose `segmento` it is (else those whose segmento
    // is '*'), or nullopt for a line that is no record. A record of a kind without positions is
    // counted but not looked up.
    std::function<std::optional<QChar>(const QString& linha)> registro;
    std::array<Faixa, 5> ocorrencias = {{{231, 232}, {233, 234}, {235, 236}, {237, 238}, {239, 240}}};

    // Per selected record, before its look-up (the readers that decide the kind per record).
    std::function<void(const RegistroRetorno&, EstadoRetorno&)> antesDaConsulta;

    // 7. Reference to key: nullopt when it cannot be converted (not found). And its text in
    // NUMERO_PAGAMENTO.
    std::function<std::optional<ChaveRetorno>(const RegistroRetorno&, const EstadoRetorno&)> chave;
    std::function<QString(const QString& referencia)> numeroPagamento;  // none: the reference's digits alone
    // Set: NUMERO_PAGAMENTO of a transfer row, from the number it was found by (a layout whose
    // transfer is looked up at a field of its own), so that the row names the transfer it matched.
    std::function<QString(const ChaveRetorno& chave)> numeroTransferencia;
    QStringList sqlItem;           // parameter :sequencial; columns sequencial_titulo_pagar, id_titulo_pagar_modalidade
    QStringList sqlTransferencia;  // parameter :sequencial; column id_item_pagamento_transf
    // The same look-ups of a run of close numbers at once: the key between :de and :ate, and the
    // key itself first, as chave_lote, then the one-by-one statement's columns. They must find
    // what the one-by-one statements find; empty: every record is looked up by itself.
    QStringList sqlItemFaixa;
    QStringList sqlTransferenciaFaixa;
    QStringList sqlTexto;  // parameter :codigo_rastreamento; column id_titulo_pagar_modalidade
    // The columns the look-ups read; empty: that statement does not select it.
    QString colunaTituloItem = QStringLiteral("sequencial_titulo_pagar");
    QString colunaTituloTransferencia = QStringLiteral("id_item_pagamento_transf");

    // TIPO_DOCUMENTO: "00", or the document kind of the last batch header (HSBC).
    bool tipoDocumentoDoLote = false;
    std::optional<double> formaPagamentoFixa;       // FORMA_PAGAMENTO when the segment reads none
    std::optional<double> modalidadeTransferencia;  // ID_TITULO_PAGAR_MODALIDADE of a transfer row
    // Amounts that are blank or do not convert read as 0 instead of stopping the reading.
    bool valorInvalidoZero = false;
    // The layout's fields are trimmed before they are read: a number or an amount with blanks
    // around its digits ("12345     ") is that number. Otherwise a number field is its digits as
    // they stand, zero-filled.
    bool camposAparados = false;
    // CODIGO_BANCO: the number at these positions ({0, 0}: not set), or this bank when set.
    Faixa codigoBanco = {1, 3};
    std::optional<double> codigoBancoFixo;
    // TIPO of a row; unset: "T" for a transfer item, else "D".
    std::function<QString(const RegistroRetorno&, const ChaveRetorno&, const std::optional<double>& modalidade)> tipo;
    // Set: reads IR1..IR5 of a line in place of the occurrence positions.
    std::function<void(const QString& linha, std::array<QString, 5>& ir)> leOcorrencias;

    // 8. Status of a found record.
    std::function<SituacaoRetorno(const RegistroRetorno&, EstadoRetorno&)> situacao = SituacaoCNAB240;

    // 9. After the loop, before the button: the readers that settle the kind of file at the end.
    std::function<void(EstadoRetorno&)> aoTerminar;

    // b_processa at the end.
    std::function<bool(const EstadoRetorno&)> botaoProcessa = [](const EstadoRetorno&) { return true; };
};

// A payment reference that must be all digits, as the bank layouts that write the item's number
// plainly give it: "T" and digits is a transfer item, digits alone a payment item, anything else
// (blanks, signs, separators, other letters) nullopt, so that no other item is taken for it.
std::optional<ChaveRetorno> ChaveNumerica(const QString& referencia);

// Runs the frame with `perfil` on the form. Raises EInOutError (file), EConvertError (a value
// that must convert and does not) and EAbort (a remittance file, after the warning).
void LeRetorno(TF_Processar_Retorno& form, const PerfilRetorno& perfil);

// The warning shown for a remittance file.
// Not kept in a static: the text follows the language active when it is shown.
inline QString MensagemArquivoRemessa() { return Traduz("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"); }

// A number as the platform's StrToFloat reads it (EConvertError when it is none), with a quick
// path for a plain run of digits.
double NumeroRetorno(const QString& texto);

// The characters FloatToStr gives a whole number below 10^15, written into d (room for 20)
// without a text of their own; -1, and nothing written, for any other number.
int DigitosInteiro(double v, char16_t* d);

// A number field of the file as the layouts write it: every character "0" to "9" (no blank, sign,
// separator or exponent); EConvertError, as for a non-number, otherwise and for an empty text.
double DigitosRetorno(const QString& campo);

// The error of a selected record that ends before the positions its reader needs.
QString MensagemRegistroIncompleto(int linha, int tamanho, int necessario);
// The error of an effective date that the status needs and that is no date: line, field, text.
QString MensagemDataInvalidaNaLinha(int linha, const Faixa& campo, const QString& texto);
// The error of a file none of whose lines is a record of the layout.
QString MensagemSemRegistroDoLeiaute(const QString& leiaute);
// The error of a file of the layout (its header, its trailer) that holds no payment record the
// reader reads (a return of headers and trailers only, or of segments it does not read), naming
// the bank its header names (empty: the layout's name says it).
QString MensagemSemPagamentoDoLeiaute(const QString& leiaute, const QString& banco);

// Leading and trailing characters up to and including the blank removed, as the platform's Trim.
QString Trim(const QString& s);

}  // namespace kelto
