#pragma once
// Each report of the report window, registered by the report window's own registration
// (reports::addMenuWindows) from the program's root.
namespace relatorios {
void registrar4610();
void registrar4611();
void registrar4612();
void registrar4613();
void registrar4614();
void registrar4615();
void registrar4616();
void registrar4617();
void registrar4618();
void registrar4619();
void registrar4620();
void registrar4621();
void registrar4622();
void registrar4623();
void registrar4624();
void registrar4625();
void registrar4626();
void registrar4627();
void registrar4628();
void registrar4632();
void registrar4633();
void registrar4634();
void registrar4637();
void registrar4638();
void registrar4639();
void registrar4640();
}  // namespace relatorios
