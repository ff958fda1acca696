// Shared by quote and service-order lines: labour or parts and materials.
export const ItemKind = { SERVICE: "service", PART: "part" } as const;
export type ItemKind = (typeof ItemKind)[keyof typeof ItemKind];

export const ITEM_KIND_LABELS: Record<ItemKind, string> = { service: "Serviço", part: "Peça" };

// A line without kind counts as labour.
export function itemKindOf(line: { kind?: ItemKind | null }): ItemKind {
  return line.kind === ItemKind.PART ? ItemKind.PART : ItemKind.SERVICE;
}
