// The sums of the customer's bank-slip page, added in centavos: the total leaves the cancelled
// boletos out, the open amount counts only those still registered.

import { fromCents, toCents } from "@/shared/format";
import { BoletoStatus, type PublicBoletoItem, type PublicBoletoKind } from "../records";
import { PUBLIC_BOLETO_TEXTS as T } from "../texts";

export interface PublicBoletoSums {
  total: number;
  open: number;
  fullyOpen: boolean;
}

export function publicBoletoSums(items: readonly PublicBoletoItem[]): PublicBoletoSums {
  const cents = (keep: (item: PublicBoletoItem) => boolean) => items.filter(keep).reduce((sum, item) => sum + toCents(item.amount), 0);
  const total = cents((item) => item.status !== BoletoStatus.CANCELLED);
  const open = cents((item) => item.status === BoletoStatus.REGISTERED);
  return { total: fromCents(total), open: fromCents(open), fullyOpen: total === open };
}

export function kindLabel(kind: PublicBoletoKind): string {
  return kind === "carne" ? T.kindCarne : kind === "pix" ? T.kindPix : T.kindBoleto;
}

export type PublicBadgeTone = "warning" | "success" | "muted";

const BADGES: Record<string, { label: string; tone: PublicBadgeTone }> = {
  registrado: { label: "Em aberto", tone: "warning" },
  liquidado: { label: "Pago", tone: "success" },
  baixado: { label: "Cancelado", tone: "muted" },
};

// An unknown status shows no badge.
export function publicBadge(status: string): { label: string; tone: PublicBadgeTone } | null {
  return Object.prototype.hasOwnProperty.call(BADGES, status) ? BADGES[status]! : null;
}
