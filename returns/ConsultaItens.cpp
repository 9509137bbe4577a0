/*
 * Finds a modality's payment item through the form's shared query, giving "0" when no row matches.
 */
#include "returns/ConsultaItens.h"

namespace kelto::leitura {

QString itemDaModalidade(TF_Processar_Retorno& form, double modalidade)
{
    Query& l = form.Q_LocalizaPagamento();
    // Closed before the parameter is set, so that Open runs the statement again for this modality.
    l.Close();
    l.ParamByName(QStringLiteral("id_titulo_pagar_modalidade")).setAsFloat(modalidade);
    l.Open();
    const QString r = l.IsEmpty() ? QStringLiteral("0") : l.FieldByName(QStringLiteral("sequencial_item_pagamento")).AsString();
    l.Close();
    return r;
}

}  // namespace kelto::leitura
