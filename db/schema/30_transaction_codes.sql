-- The administrators', TEF and store files bring their codes as they send them: a status,
-- response, plan, product, TEF status, transaction type, entry mode or modality that the code
-- tables do not know is still loaded, and the screens show the code itself.
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN
        SELECT k.conname
          FROM pg_constraint k
          JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = ANY (k.conkey)
         WHERE k.conrelid = 'cnc_concil_transacao'::regclass AND k.contype = 'f'
           AND a.attname IN ('csint_status_tef', 'csint_status_adm', 'csint_codigo_resposta', 'csint_tipo_plano',
                             'prod_codigo', 'csint_conc_admin_mov_vendas', 'csint_conc_admin_mov_financ',
                             'csint_conc_admin_mov_banco', 'csint_conc_admin_evt_fut', 'csint_conc_loja_tef',
                             'cdet_tipo_trans', 'cdet_modo_entrada', 'cdet_modalidade_pagto', 'csint_tipo_captura')
    LOOP
        EXECUTE format('ALTER TABLE cnc_concil_transacao DROP CONSTRAINT %I', c.conname);
    END LOOP;
    FOR c IN
        SELECT k.conname
          FROM pg_constraint k
          JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = ANY (k.conkey)
         WHERE k.conrelid = 'cnc_concil_parcelas'::regclass AND k.contype = 'f'
           AND a.attname IN ('cparc_conc_admin_mov_financ', 'cparc_conc_admin_mov_banco')
    LOOP
        EXECUTE format('ALTER TABLE cnc_concil_parcelas DROP CONSTRAINT %I', c.conname);
    END LOOP;
END $$;
