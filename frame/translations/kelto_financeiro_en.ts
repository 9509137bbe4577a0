<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>kelto</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server's date/time is very different from the local computer's.</translation>
    </message>
    <message>
        <source>Recurso não disponível nesta versão: %1</source>
        <translation>Feature not available in this version: %1</translation>
    </message>
    <message>
        <source>O módulo financeiro precisa da aplicação Qt do programa principal.</source>
        <translation>The financial module needs the main program's Qt application.</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>&amp;Todos</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>N&amp;ão para todos</source>
        <translation>N&amp;o to all</translation>
    </message>
    <message>
        <source>Sim para &amp;todos</source>
        <translation>Yes to &amp;all</translation>
    </message>
    <message>
        <source>&amp;Ajuda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Shows the report on screen</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Prints the report</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <source>Procedimento inválido de ativação do formulário.</source>
        <translation>Invalid form activation procedure.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Não foi possível gerar o arquivo de remessa!</source>
        <translation>The remittance file could not be generated!</translation>
    </message>
    <message>
        <source>O pagamento %1 não tem itens: nenhum registro pôde ser gravado no arquivo de remessa.</source>
        <translation>Payment %1 has no items: no record could be written to the remittance file.</translation>
    </message>
    <message>
        <source>Nenhum registro do pagamento %1 pôde ser gravado no arquivo de remessa: nenhum item pertence a um lote do leiaute do banco. Verifique a finalidade e a modalidade de pagamento dos itens.</source>
        <translation>No record of payment %1 could be written to the remittance file: no item belongs to a batch of the bank's layout. Check the purpose and the payment modality of the items.</translation>
    </message>
    <message>
        <source>Envio do arquivo cancelado !</source>
        <translation>File sending cancelled!</translation>
    </message>
    <message>
        <source>Atenção! Não pode ser processado no Retorno um arquivo de Remessa!</source>
        <translation>Attention! A remittance file cannot be processed as a return file!</translation>
    </message>
    <message>
        <source>Registro incompleto na linha %1 do arquivo de retorno: tem %2 caracteres e são necessários %3.</source>
        <translation>Incomplete record in line %1 of the return file: it has %2 characters and %3 are needed.</translation>
    </message>
    <message>
        <source>O módulo financeiro não foi iniciado (LibInit) ou já foi encerrado (LibExit).</source>
        <translation>The financial module was not started (LibInit) or has already been shut down (LibExit).</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Uses the contents of the field to search</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Uses the start of the field to search</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Uses the end of the field to search</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de configuração &quot;%1&quot;.</source>
        <translation>The settings file &quot;%1&quot; could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de configuração &quot;%1&quot;.</source>
        <translation>The settings file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>List of Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>O caractere &quot;%1&quot; não pode ser gravado no arquivo de remessa.</source>
        <translation>The character &quot;%1&quot; cannot be written to the remittance file.</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Data Pagamento: </source>
        <translation>Payment Date: </translation>
    </message>
    <message>
        <source>Número Pagamento: </source>
        <translation>Payment Number: </translation>
    </message>
    <message>
        <source>É necessário parametrizar o diretório do arquivo de remessa!</source>
        <translation>The remittance file folder must be set up!</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe no diretório! Por favor, digite outro nome!</source>
        <translation>The file %1 already exists in the folder! Please type another name!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1</source>
        <translation>The file %1 could not be created</translation>
    </message>
    <message>
        <source>Falha ao gravar o arquivo %1: %2</source>
        <translation>Failed to write the file %1: %2</translation>
    </message>
    <message>
        <source>Arquivo </source>
        <translation>File </translation>
    </message>
    <message>
        <source>Enviar Pagamento Eletrônico para o Banco</source>
        <translation>Send Electronic Payment to the Bank</translation>
    </message>
    <message>
        <source>Opção</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Aprovados</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Enviados</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data Pagamento</source>
        <translation>Payment Date</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>O diretório %1 não existe. Favor verificar.</source>
        <translation>The folder %1 does not exist. Please check.</translation>
    </message>
    <message>
        <source>Confirme a senha para enviar...</source>
        <translation>Confirm the password to send...</translation>
    </message>
    <message>
        <source>Confirme a senha para cancelar ...</source>
        <translation>Confirm the password to cancel ...</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Senha inválida !</source>
        <translation>Invalid password!</translation>
    </message>
    <message>
        <source>Operação de envio cancelada !</source>
        <translation>Sending cancelled!</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>The file %1 could not be read</translation>
    </message>
    <message>
        <source>Inconsistências Arquivo Remessa Pag-For</source>
        <translation>Pag-For Remittance File Inconsistencies</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Bill</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Arquivo com erro na linha %1 (Tamanho inválido).&#xd;Tente gerá-lo novamente!</source>
        <translation>File with an error in line %1 (invalid length).&#xd;Try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o Header do arquivo, tente gerá-lo novamente!</source>
        <translation>Problems with the file header, try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o Header do Lote, tente gerá-lo novamente!</source>
        <translation>Problems with the batch header, try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!</source>
        <translation>Problems with the file header (line 1). Try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!</source>
        <translation>Problems with the end of the file, the trailer record is missing! Try generating it again!</translation>
    </message>
    <message>
        <source>Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!</source>
        <translation>Problems with the trailer record (line %1)! Try generating it again!</translation>
    </message>
    <message>
        <source>Faltando linhas no arquivo, tente gerá-lo novamente!</source>
        <translation>Lines are missing in the file, try generating it again!</translation>
    </message>
    <message>
        <source>A quantidade de títulos que deveriam ser enviados ao banco,&#xd;não confere com a quantidade gerada!</source>
        <translation>The number of bills that should be sent to the bank&#xd;does not match the number generated!</translation>
    </message>
    <message>
        <source>A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,&#xd;não confere com a quantidade gerada!</source>
        <translation>The number of bills/entries that should be sent to the bank&#xd;does not match the number generated!</translation>
    </message>
    <message>
        <source>O Valor Total a Pagar não confere com a soma &#xd;dos valores de pagamento de cada título!</source>
        <translation>The Total Amount to Pay does not match the sum &#xd;of the payment amounts of the bills!</translation>
    </message>
    <message>
        <source> gerado !</source>
        <translation> generated!</translation>
    </message>
    <message>
        <source>Nome de arquivo vazio.</source>
        <translation>Empty file name.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo %1: %2</source>
        <translation>The file %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>Erro ao ler o arquivo %1: %2</source>
        <translation>Error reading the file %1: %2</translation>
    </message>
    <message>
        <source>Confirmação de Pagamentos</source>
        <translation>Payment Confirmation</translation>
    </message>
    <message>
        <source>Confirmação de Agendamento</source>
        <translation>Scheduling Confirmation</translation>
    </message>
    <message>
        <source>Consistência de Arquivo</source>
        <translation>File Consistency Check</translation>
    </message>
    <message>
        <source> gerado!</source>
        <translation> generated!</translation>
    </message>
    <message>
        <source>Os títulos e a impressora do programa principal são necessários.</source>
        <translation>The main program's titles and printer are required.</translation>
    </message>
    <message>
        <source>A nota faturada do programa principal é necessária.</source>
        <translation>The main program's invoice is required.</translation>
    </message>
    <message>
        <source>Condições Especiais</source>
        <translation>Special Conditions</translation>
    </message>
    <message>
        <source>Este pagamento já foi enviado por outro usuário!</source>
        <translation>This payment has already been sent by another user!</translation>
    </message>
    <message>
        <source>O banco de dados está ocupado por outro usuário. O pagamento não foi enviado; tente novamente.</source>
        <translation>The database is busy with another user. The payment was not sent; please try again.</translation>
    </message>
    <message>
        <source>O lote %1 (forma de lançamento %2) teria %3 registros: um lote CNAB 240 comporta no máximo 99999. Divida o pagamento!</source>
        <translation>Batch %1 (launch form %2) would hold %3 records: a CNAB 240 batch holds at most 99999. Split the payment!</translation>
    </message>
</context>
</TS>
