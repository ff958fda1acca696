const NO_BREAK_SPACE = "\u00a0";

const brl = new Intl.NumberFormat("pt-BR", { style: "currency", currency: "BRL" });

// ICU versions differ in the blank they put after "R$"; the no-break space is what every page
// and every printed receipt expects, so it is fixed here rather than left to the runtime.
// An amount that rounds to zero centavos (−0, −0.004, the noise of 0.3 − (0.1 + 0.2)) is shown
// as zero: the format would otherwise keep its sign and print "-R$ 0,00".
export function formatCurrency(amount: number): string {
  const shown = Math.abs(amount) < 0.005 ? 0 : amount;
  return brl.format(shown).replace(/R\$\s/u, "R$" + NO_BREAK_SPACE);
}
