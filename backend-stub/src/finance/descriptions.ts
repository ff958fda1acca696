// Earlier descriptions of the store's titles of one direction that contain the typed text, the
// latest first, each once: what the entry dialog offers under "O que foi?".

import { HttpError } from "../errors.js";
import { json } from "../reply.js";
import type { StoreFinance } from "./figures.js";
import type { RequestOf } from "../request.js";

const MAX_SUGGESTIONS = 8;
const fold = (text: string) => text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();

export function suggestDescriptions(ctx: RequestOf<unknown>, store: StoreFinance) {
  const q = (ctx.query.get("q") ?? "").trim();
  const direction = ctx.query.get("direction");
  if (direction !== "receivable" && direction !== "payable") throw new HttpError(400, "Direção inválida: use receivable ou payable.");
  if (q.length < 2) throw new HttpError(400, "Informe ao menos 2 caracteres em q.");
  const wanted = fold(q);
  const found: string[] = [];
  for (const title of [...store.finance.titles].reverse()) {
    if (title.storeId !== store.storeId || title.direction !== direction || !fold(title.description).includes(wanted) || found.includes(title.description)) continue;
    found.push(title.description);
    if (found.length === MAX_SUGGESTIONS) break;
  }
  return json(found);
}
