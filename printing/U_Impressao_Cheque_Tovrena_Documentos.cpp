// What the cheque form prints around a run: the text copies sent to the printer queue, the
// receipts of the selected cheques and the list of issued cheques.
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena_Interno.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "printing/TextoCheque.h"
#include "printing/U_Impressao_Cheque_Tovrena_Numero.h"
#include "printing/U_Rel_Cheque_Emitido.h"
#include "printing/U_Relatorio_Recibo.h"
#include "shared/U_Datamodule_Library.h"

#include <QDir>
#include <QFile>

namespace kelto {

using formulario_cheque::NovaQuery;

// QDir::current() is read at each call. ImprimeCopias asks again for the path to reopen the file
// it has just written, so both calls must fall in the same working directory.
QString TF_Impressao_Cheque_Tovrena::ArquivoCopias() const
{
    return QDir::current().absoluteFilePath(QStringLiteral("Cheque.txt"));
}

void TF_Impressao_Cheque_Tovrena::SpeedButton1Click()
{
    // The list is reopened on this account and imprime = 1 first, so the emptiness test and the
    // copies see only the account's cheques on the list, whatever filter was set before.
    AbreListaDaConta();
    if (TB_Work_Cheque.IsEmpty()) {
        ui::MessageDlg(Traduz("Nada a imprimir: a lista de cheques da conta está vazia, nenhuma cópia foi gerada."),
                       ui::MsgKind::Information, ui::mbOKOnly);
        return;
    }
    // The copies follow ChequesDaLista's order: numbered cheques by their number's value, then the
    // unnumbered ones in list order.
    ImprimeCopias(ChequesDaLista());
}

void TF_Impressao_Cheque_Tovrena::ImprimeCopias(const QList<ChequeDaCorrida>& cheques)
{
    int entrado = 0;
    {
        TF_Impressao_Cheque_Tovrena_Numero numero(this);
        // Cancel returns with no file and no job. The dialog's Cancela has already put its number
        // into inicial_copia.
        if (numero.ShowModal() != ui::mrOk) return;
        entrado = numero.TavrikSpinEdit1->Value();
    }
    inicial_copia = entrado;

    auto imp = NovaQuery(SqlImpressaoCheque::Impressao());
    QList<cheque::CopiaCheque> copias;
    for (const ChequeDaCorrida& cheque : cheques) {
        // The query is closed before new parameters are bound, so each Open runs the statement for
        // this cheque's movement.
        imp->Close();
        imp->ParamByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(TavrikSpinEdit1->Value());
        imp->ParamByName(QStringLiteral("SEQ")).setAsInteger(cheque.movimento);
        imp->Open();
        // A movement for which Impressao returns no row gets no copy. The other copies keep their
        // order.
        if (imp->IsEmpty()) continue;
        cheque::CopiaCheque c;
        c.nomeBanco = imp->FieldByName(QStringLiteral("NOME_BANCO")).AsString();
        // The agency is the code typed in Edit1, not a field of the query.
        c.agencia = Edit1->text();
        c.data = FromTDateTime(imp->FieldByName(QStringLiteral("DATA")).AsDateTime()).date();
        c.documento = imp->FieldByName(QStringLiteral("DOCUMENTO")).AsString();
        c.nominal = imp->FieldByName(QStringLiteral("NOMINAL")).AsString();
        // The amount comes from the list row, and the amount in words is spelled out from that
        // same value. The copy shows what the list holds, even if the query's values differ.
        c.valor = cheque.valor;
        Extenso1.SetValue(c.valor);
        c.extenso = cheque::MaiusculasAZ(Extenso1.Text());
        // The first row already gave the heading fields. Every row, the first included, adds one
        // title line, in the statement's order: document, then payment.
        for (imp->First(); !imp->Eof(); imp->Next())
            c.titulos << cheque::TituloCopia{imp->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString(),
                                             imp->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                                             imp->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                             imp->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat()};
        copias << c;
    }
    // entrado is the number of the first copy, and the text is encoded as CP1252 for the printer.
    const QByteArray bytes = cheque::CodificaCp1252(cheque::LinhasCopias(copias, entrado));
    QFile f(ArquivoCopias());
    // A short write or a failed flush counts as failure, the same as a failed open. Truncate keeps
    // a longer earlier file from leaving a tail behind the new text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw EInOutError(Traduz("Não foi possível gravar %1: %2").arg(ArquivoCopias(), f.errorString()));
    // The file is closed before it is opened again for reading, so the read sees all that was
    // written.
    f.close();
    // The bytes of the finished file go to the queue, never the file itself: a later copy run that
    // rewrites it cannot change a copy still being printed.
    QFile lido(ArquivoCopias());
    if (!lido.open(QIODevice::ReadOnly))
        throw EInOutError(Traduz("Não foi possível ler %1: %2").arg(ArquivoCopias(), lido.errorString()));
    EnviaFilaImpressao(lido.readAll(), RDprint1.Fila);
}

void TF_Impressao_Cheque_Tovrena::SpeedButton2Click()
{
    // No receipt report opens without rows selected in the grid.
    if (MovimentosSelecionados().isEmpty()) {
        ui::MessageDlg(Traduz("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"), ui::MsgKind::Information,
                       ui::mbOKOnly);
        Abort();
    }
    // The report runs modally with this form as parent and is destroyed on return.
    TF_Relatorio_Recibo recibo(this);
    recibo.ShowModal();
}

void TF_Impressao_Cheque_Tovrena::b_relacaoClick()
{
    // An open Q_Cheque is reused as it is, so right after a print the list shows that print's
    // cheques. Otherwise it is opened with the same account and count a print would use.
    if (!Q_Cheque.Active()) {
        Q_Cheque.ParamByName(QStringLiteral("conta")).setAsInteger(seq_conta);
        // The count is last minus first plus one. For example, 101 to 110 gives 10, and the
        // statement keeps that many rows from the top of the list.
        Q_Cheque.ParamByName(QStringLiteral("quantidade")).setAsInteger(TavrikSpinEdit4->Value() - TavrikSpinEdit3->Value() + 1);
        Q_Cheque.Open();
    }
    movimentosImpressos.clear();
    const Field& seq = Q_Cheque.FieldByName(QStringLiteral("Sequencial_Movimento_Bancario"));
    // The keys are read by record index, so the query's cursor is not moved.
    for (int i = 0; i < Q_Cheque.RecordCount(); ++i) movimentosImpressos << seq.AsVariantAt(i).toLongLong();
    // The clause is empty when there are no keys; otherwise it holds the keys joined by ",".
    clausula_in_movimento = movimentosImpressos.isEmpty() ? QString() : ListaChaves(movimentosImpressos);
    if (movimentosImpressos.isEmpty()) {
        ui::MessageDlg(
            Traduz("Nada a imprimir: a lista de cheques da conta está vazia, a relação de cheques emitidos não foi gerada."),
            ui::MsgKind::Information, ui::mbOKOnly);
        return;
    }
    TF_Rel_Cheque_Emitido relatorio;
    // The report gets the keys of the cheques and the bank name shown in Edit2.
    relatorio.Abre(movimentosImpressos, Edit2->text());
    relatorio.Preview();
}

}  // namespace kelto
