const NO_BREAK_SPACE = "\u00a0";

const brl = new Intl.NumberFormat("pt-BR", { style: "currency", currency: "BRL" });

// ICU versions differ in the blank they put after "R$"; the no-break space is what every page
// and every printed receipt expects, so it is fixed here rather than left to the runtime.
export function formatCurrency(amount: number): string {
  return brl.format(amount).replace(/R\$\s/u, "R$" + NO_BREAK_SPACE);
}
