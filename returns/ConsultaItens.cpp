#include "returns/ConsultaItens.h"

#include "platform/data/Strings.h"

#include <QRegularExpression>

namespace kelto {

namespace leitura {

QString itemDaModalidade(TF_Processar_Retorno& form, double modalidade) {
    Query& l = form.Q_LocalizaPagamento();
    l.Close();
    l.ParamByName(QStringLiteral("id_titulo_pagar_modalidade")).setAsFloat(modalidade);
    l.Open();
    const QString r = l.IsEmpty() ? QStringLiteral("0")
                                  : l.FieldByName(QStringLiteral("sequencial_item_pagamento")).AsString();
    l.Close();
    return r;
}

}  // namespace leitura

QString ConsultaPorFaixa(const QStringList& sql) {
    Strings linhas;
    linhas.Assign(sql);
    const QString texto = linhas.Text();  // as the look-up query holds it
    // select [/*tag*/] <columns> from ... where <key> = :sequencial <conditions without parameters>
    static const QRegularExpression forma(
        QStringLiteral("^(\\s*select\\s+(?:/\\*[^*]*\\*/\\s*)?)(?!distinct\\b|\\*)(.*?\\bwhere\\s+)"
                       "([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s*=\\s*:sequencial\\b([^:]*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression outras(QStringLiteral("\\b(union|group\\s+by|order\\s+by|connect\\s+by)\\b|:"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch() || m.captured(2).contains(outras) || m.captured(4).contains(outras)) return {};
    const QString chave = m.captured(3);
    // ROWNUM numbers the rows of one look-up; over the whole file it would only cost a call a row.
    static const QRegularExpression rownum(QStringLiteral("^rownum\\s*,\\s*"), QRegularExpression::CaseInsensitiveOption);
    QString colunas = m.captured(2);
    colunas.remove(rownum);
    return m.captured(1) + chave + QStringLiteral(" chave_lote, ") + colunas + chave
           + QStringLiteral(" between :de and :ate") + m.captured(4);
}

}  // namespace kelto
