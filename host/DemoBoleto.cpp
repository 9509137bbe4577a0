/*
 * Prints the demo's boletos and duplicatas into files, then checks the database for what is still
 * unprinted. Boletos runs each host boleto layout over its bank's open titles, numbered from the
 * next free number, with RDprint's queue pointed at a file per layout. Duplicatas prints the first
 * duplicata layout under a temporarily changed working folder and queue variable, then the second
 * layout once per title, each job into its own file. Every run is judged by whether its file
 * exists and by a count query; misses and thrown exceptions add to falhas.
 */
#include "host/DemoBoleto.h"

#include "host/ModuloFinanceiro.h"
#include "host/TF_Nota_Faturada_Host.h"
#include "host/TitulosBoletoHost.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kelto::host {

namespace {

// Opens one query on "Data_Base" and answers the first column of the first row as text. The
// integer is bound to :p only when the SQL declares a parameter.
QString Valor(const QString& sql, int parametro)
{
    Query q;
    q.setDatabaseName(u"Data_Base"_s);
    q.SQL.Add(sql);
    if (q.ParamCount() > 0) q.ParamByName(u"p"_s).setAsInteger(parametro);
    q.Open();
    return q.Fields(0).AsString();
}

QString Tamanho(const QString& arquivo) { return u"%1 (%2 bytes)"_s.arg(arquivo).arg(QFileInfo(arquivo).size()); }

// The working folder and the queue setting for one run, put back afterwards.
class Ambiente {
public:
    // Saves the current folder and the queue variable before changing them. The destructor puts
    // both back to the saved values, also when the print throws.
    Ambiente(const QString& pasta, const QString& fila)
        : pasta_(QDir::currentPath()), fila_(qgetenv("KELTO_IMPRESSORA_MATRICIAL"))
    {
        QDir::setCurrent(pasta);
        qputenv("KELTO_IMPRESSORA_MATRICIAL", QFile::encodeName(u"file:"_s + fila));
    }
    ~Ambiente()
    {
        QDir::setCurrent(pasta_);
        qputenv("KELTO_IMPRESSORA_MATRICIAL", fila_);
    }

private:
    QString pasta_;
    QByteArray fila_;
};

void Boletos(ModuloFinanceiro& modulo, ui::ScriptedDialogs& dialogos, const QDir& pasta, QTextStream& out, int& falhas)
{
    for (const LeiauteBoletoHost& l : LeiautesBoletoHost()) {
        const qint64 primeiro = ProximoNumeroBoleto(l.banco);
        Query titulos;
        ConfiguraTitulosBoleto(titulos, l.banco, primeiro);
        titulos.Open();
        const int quantos = titulos.RecordCount();
        TRDprint rdprint;
        rdprint.Titulo = l.nome;
        // One file per layout, named after its entry, removed first so that a file left by an
        // earlier run cannot pass the existence check.
        const QString arquivo = pasta.filePath(u"boletos-%1.prn"_s.arg(QString::fromLatin1(l.entrada)));
        QFile::remove(arquivo);
        rdprint.Fila = u"file:"_s + arquivo;
        // A printer confirmation is queued before each print, so the printer question is answered
        // by the script.
        dialogos.confirmPrinter(true);
        DataSet* ds = &titulos;
        TRDprint* rd = &rdprint;
        modulo.boleto(l.entrada, ds, rd);
        // After the run, this bank's open, unsettled titles must number zero: every one is
        // expected to have been printed and numbered.
        const QString restantes = Valor(u"select count(*) from kelto_fin.titulo_receber where codigo_banco = :p "
                                        "and situacao = 'A' and data_baixa is null"_s,
                                        l.banco);
        // For example, primeiro 100 and quantos 3 give numbers 100 to 102. With no titles found,
        // the range reads backwards and the quantos check below fails the run.
        out << "   " << l.nome << " (" << l.entrada << "): " << quantos << " boleto(s), números " << primeiro << " a "
            << primeiro + quantos - 1 << ": " << Tamanho(arquivo) << "\n";
        if (quantos == 0 || !QFileInfo::exists(arquivo) || restantes != u"0") {
            out << "   FALHA: nada impresso ou títulos sem número: " << restantes << "\n";
            ++falhas;
        }
    }
}

void Duplicatas(ModuloFinanceiro& modulo, ui::ScriptedDialogs& dialogos, const QDir& pasta, QTextStream& out, int& falhas)
{
    TF_Nota_Faturada_Host nota;
    TF_Nota_Faturada* f = &nota;
    // QuillStone: the first invoice's duplicatas into "Dup.txt", handed to the queue.
    {
        const QString fila = pasta.filePath(u"duplicatas-quillstone.prn"_s);
        QFile::remove(fila);
        Ambiente ambiente(pasta.path(), fila);
        nota.Seleciona({1}, {});
        modulo.duplicata("ex_impressao_duplicata_quillstone", f);
        out << "   duplicatas QuillStone (nota 15021): " << Tamanho(nota.arquivo_duplicata) << "; impressora: " << Tamanho(fila)
            << "\n";
        // The run fails when the queue file is missing or when the form's duplicata query selected
        // nothing.
        if (!QFileInfo::exists(fila) || nota.Q_Impressao_Duplicata().RecordCount() == 0) ++falhas;
    }
    // Velmorada: one job per duplicata, each into a file of its own; the special conditions
    // are asked once and answered by their default.
    dialogos.cancelInput();
    for (qint64 titulo : {3, 4, 5}) {
        const QString arquivo = pasta.filePath(u"duplicata-velmorada-%1.prn"_s.arg(titulo));
        QFile::remove(arquivo);
        nota.RDPrintDup().Fila = u"file:"_s + arquivo;
        nota.Seleciona({}, {titulo});
        dialogos.confirmPrinter(true);
        modulo.duplicata("ex_impressao_duplicata_velmorada", f);
        out << "   duplicata Velmorada do título " << titulo << ": " << Tamanho(arquivo) << "\n";
        if (!QFileInfo::exists(arquivo)) ++falhas;
    }
    // After both layouts, titles up to 5 still marked 'G' count as duplicatas left unprinted, and
    // any count but "0" is a failure.
    const QString abertas = Valor(u"select count(*) from kelto_fin.titulo_receber where situacao_duplicata = 'G' "
                                  "and sequencial_titulo_receber <= :p"_s,
                                  5);
    out << "   duplicatas ainda por imprimir: " << abertas << "\n";
    if (abertas != u"0") ++falhas;
}

}  // namespace

void ImprimeBoletosEDuplicatasDemo(ModuloFinanceiro& modulo, ui::ScriptedDialogs& dialogos, const QString& pasta,
                                   QTextStream& out, int& falhas)
{
    QDir().mkpath(pasta);
    const QDir dir(pasta);
    try {
        Boletos(modulo, dialogos, dir, out, falhas);
        Duplicatas(modulo, dialogos, dir, out, falhas);
    } catch (const kelto::Exception& e) {
        out << "   FALHA: " << e.Message() << "\n";
        ++falhas;
    }
}

}  // namespace kelto::host
