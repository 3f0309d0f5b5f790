-- Users for the login's password policy (entries 15 = 90 days of validity, 16 = 5 attempts,
-- 18 = 360 days of inactivity, 19 = warning 30 days before expiry) and the server version of
-- the about box.
-- Passwords: EXPIRA "expira12", EXPIRADO "venc1234", BLOQUEADO "bloq1234", INATIVO "inat1234",
-- TENTATIVA "tent1234".
INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Usu_Qtd_Acesso_Neg, Usu_Data_Acesso,
                         Usu_Data_Ativacao, Perf_Codigo_Interno_Perfil, Usu_Nome_Completo, Usu_Cargo, Usu_Setor,
                         Usu_Centro_Custo) VALUES
    -- 80 of 90 days gone: the login warns and goes on.
    ('EXPIRA', zel_cripto_senha('expira12'), 'S', 0, zel_hoje() - 1, zel_hoje() - 80, 3,
     'Usuário com Senha a Vencer', 'Assistente', 'Financeiro', '39053344705'),
    -- 120 days: the login opens the new-password panel.
    ('EXPIRADO', zel_cripto_senha('venc1234'), 'S', 0, zel_hoje() - 1, zel_hoje() - 120, 3,
     'Usuário com Senha Vencida', 'Assistente', 'Financeiro', '71428793860'),
    ('BLOQUEADO', zel_cripto_senha('bloq1234'), 'N', 3, zel_hoje() - 30, zel_hoje() - 30, 3,
     'Usuário Desabilitado', 'Assistente', 'Financeiro', '15350946056'),
    -- Last access 400 days ago: disabled by the next login.
    ('INATIVO', zel_cripto_senha('inat1234'), 'S', 0, zel_hoje() - 400, zel_hoje() - 10, 3,
     'Usuário Inativo', 'Assistente', 'Financeiro', '84434786087'),
    -- Three failed attempts already: the next wrong password gives the warning.
    ('TENTATIVA', zel_cripto_senha('tent1234'), 'S', 3, zel_hoje() - 1, zel_hoje() - 10, 3,
     'Usuário com Tentativa Falha', 'Assistente', 'Financeiro', '59484762030')
ON CONFLICT DO NOTHING;

INSERT INTO cnc_usuario_senhas (Usu_Nome_Usuario, Usu_Senha, Data_Hora_Incl)
SELECT u, zel_cripto_senha(s), zel_agora() - interval '120 days'
FROM (VALUES ('EXPIRA', 'expira12'), ('EXPIRADO', 'venc1234'), ('EXPIRADO', 'velha123')) v(u, s);

-- The server side's version shown by the about box.
INSERT INTO cnc_configuracao (Tipo_Config, Configuracao, Valor_Config) VALUES
    (99999, 'Versão do ZEL', '3.2')
ON CONFLICT (Tipo_Config) DO NOTHING;
