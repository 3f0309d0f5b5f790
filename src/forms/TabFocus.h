#pragma once
// Tabbed windows whose pages follow the focus: a control on a page in the back that takes the
// focus (by Tab, an access key or the program) brings its page to the front.
class QTabWidget;
class QWidget;

namespace forms {

// Brings page 'pagina' of 'abas' to the front whenever 'controle' takes the focus. The
// watcher lives as long as the control.
void paginaAoFocar(QWidget& controle, QTabWidget& abas, int pagina);

}  // namespace forms
