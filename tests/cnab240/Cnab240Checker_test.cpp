// The independent checker on a sound file and on files broken in one place each.
#include "cnab240/EscritorCNAB240.h"
#include "tests/cnab240/FixturesCNAB240.h"
#include "tests/support/Cnab240Checker.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelto::teste {
namespace {

// One file of every family: credit, boleto, FGTS bill and DARF batches.
QList<QByteArray> LinhasBoas()
{
    // The second credit item is made a natural person's with a CPF, so its segment B (index 5)
    // carries a CPF that the "invalid CPF in segment B" case can break.
    ItemArquivo cpf = ItemCredito(2, 990);
    cpf.TIPO_PESSOA_FAVORECIDO = u"F"_qs;
    cpf.CNPJ_FAVORECIDO = u"123.456.789-09"_qs;
    // The batch order here (credit, boleto, FGTS bill, DARF) fixes the nineteen-line layout that
    // EachFaultIsReported indexes into, so changing it shifts every index there.
    const auto arq = EscreveCNAB240(Contexto(),
                                    {{Lote(1, "01", 4), {ItemCredito(1), cpf}},
                                     {Lote(2, "31", 4), {ItemBoleto()}},
                                     {Lote(3, "11", 4), {ItemConcessionaria()}},
                                     {Lote(4, "16", 4), {ItemTributo()}}},
                                    0);
    QList<QByteArray> l;
    // Each written line becomes one byte per character, so byte offsets match the columns the
    // checker counts.
    for (const QString& s : arq.linhas) l << s.toLatin1();
    return l;
}

// Every line, the last included, ends in CR LF; the "no CR LF at the end" case chops exactly those
// two bytes.
QByteArray Junta(const QList<QByteArray>& linhas)
{
    QByteArray b;
    for (const auto& l : linhas) b += l + "\r\n";
    return b;
}

// Positions are 1-based as in the layout tables and the overwrite keeps the line length:
// Troca(l[4], 1, "237") replaces bytes 0 to 2.
void Troca(QByteArray& l, int de, const char* texto) { l.replace(de - 1, int(qstrlen(texto)), texto); }

TEST(VerificaCnab240, SoundFileHasNoProblem)
{
    // On failure the problems found are printed one per line.
    const QStringList p = VerificaCnab240(Junta(LinhasBoas()));
    EXPECT_TRUE(p.isEmpty()) << p.join(u'\n').toStdString();
}

struct Quebra {
    const char* nome;
    std::function<QByteArray(QList<QByteArray>)> quebra;
    QString problema;  // the start of one of the problems reported
};

TEST(VerificaCnab240, EachFaultIsReported)
{
    // lines: 0 header, 1 batch 1, 2 A, 3 B, 4 A, 5 B, 6 trailer, 7 batch 2, 8 J, 9 J-52, 10 trailer,
    // 11 batch 3, 12 O, 13 W, 14 trailer, 15 batch 4, 16 N, 17 trailer, 18 file trailer
    const Quebra casos[] = {
        {"short line",
         [](auto l) {
             // A 240-byte line cut to 239; the report counts lines from 1, so index 2 is "linha
             // 3".
             l[2].chop(1);
             return Junta(l);
         },
         u"linha 3: 239 bytes"_qs},
        {"LF without CR", [](auto l) { return Junta(l).replace("\r\n" + l[5], "\n" + l[5]); }, u"linha 5: LF sem CR"_qs},
        {"no CR LF at the end",
         [](auto l) {
             QByteArray b = Junta(l);
             b.chop(2);
             return b;
         },
         u"o arquivo não termina"_qs},
        {"other bank code",
         [](auto l) {
             Troca(l[4], 1, "237");
             return Junta(l);
         },
         u"linha 5: código do banco 237"_qs},
        {"missing file header",
         [](auto l) {
             l.removeFirst();
             return Junta(l);
         },
         u"linha 1: registro tipo 1 fora de ordem"_qs},
        {"missing batch trailer",
         [](auto l) {
             l.removeAt(6);
             return Junta(l);
         },
         u"linha 7: registro tipo 1 fora de ordem"_qs},
        {"batch numbers skip",
         [](auto l) {
             // All four records of batch 2 are renumbered alike, so only the batch number is
             // wrong, not a detail's batch.
             for (int i : {7, 8, 9, 10}) Troca(l[i], 4, "0003");
             return Junta(l);
         },
         u"linha 8: lote 0003 em vez de 2"_qs},
        {"detail in another batch",
         [](auto l) {
             Troca(l[3], 4, "0002");
             return Junta(l);
         },
         u"linha 4: detalhe no lote 0002"_qs},
        {"sequence gap",
         [](auto l) {
             Troca(l[4], 9, "00004");
             return Junta(l);
         },
         u"linha 5: sequencial 00004 em vez de 3"_qs},
        {"batch count",
         [](auto l) {
             // Batch 1 holds six records (header, A, B, A, B, trailer); the trailer is made to say
             // 5.
             Troca(l[6], 18, "000005");
             return Junta(l);
         },
         u"linha 7: trailer de lote conta 5"_qs},
        {"batch sum",
         [](auto l) {
             // Only the first A's amount changes, so batch 1's trailer no longer agrees with its
             // details.
             Troca(l[2], 120, "000000000150076");
             return Junta(l);
         },
         u"linha 7: trailer de lote soma 151065"_qs},
        {"file batch count",
         [](auto l) {
             // The file has four batches and nineteen records; these two cases each make the file
             // trailer miscount one of them.
             Troca(l[18], 18, "000003");
             return Junta(l);
         },
         u"linha 19: trailer de arquivo conta 3 lotes"_qs},
        {"file record count",
         [](auto l) {
             Troca(l[18], 24, "000018");
             return Junta(l);
         },
         u"linha 19: trailer de arquivo conta 18 registros"_qs},
        {"bar code check digit",
         [](auto l) {
             Troca(l[8], 22, "3");
             return Junta(l);
         },
         u"linha 9: dígito do código de barras 3"_qs},
        {"bar code with a blank",
         [](auto l) {
             Troca(l[8], 61, " ");
             return Junta(l);
         },
         u"linha 9: código de barras não tem"_qs},
        {"invalid CNPJ in segment B",
         [](auto l) {
             Troca(l[3], 32, "2");
             return Junta(l);
         },
         u"linha 4: CNPJ inválido"_qs},
        {"invalid CPF in segment B",
         [](auto l) {
             Troca(l[5], 31, "19");
             return Junta(l);
         },
         u"linha 6: CPF inválido"_qs},
        {"segment B without A",
         [](auto l) {
             // The sequences are renumbered after the swap so the only fault left is B coming
             // before its A.
             l.swapItemsAt(2, 3);
             Troca(l[2], 9, "00001");
             Troca(l[3], 9, "00002");
             return Junta(l);
         },
         u"linha 3: segmento B sem segmento A"_qs},
        {"impossible payment date",
         [](auto l) {
             Troca(l[2], 94, "31022025");
             return Junta(l);
         },
         u"linha 3: data do pagamento"_qs},
        {"zero payment date",
         [](auto l) {
             Troca(l[16], 88, "00000000");
             return Junta(l);
         },
         u"linha 17: data do pagamento"_qs},
        {"record after the file trailer",
         [](auto l) {
             l << l[0];
             return Junta(l);
         },
         u"linha 20: registro tipo 0 fora de ordem"_qs},
    };
    for (const Quebra& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh copy of the sound lines, since the lambdas take the list by
        // value.
        const QStringList problemas = VerificaCnab240(c.quebra(LinhasBoas()));
        bool achou = false;
        // A case passes when any reported problem starts with its text; other problems may be
        // reported too.
        for (const QString& p : problemas) achou = achou || p.startsWith(c.problema);
        EXPECT_TRUE(achou) << problemas.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace kelto::teste
