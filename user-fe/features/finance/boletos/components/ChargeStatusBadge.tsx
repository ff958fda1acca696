import { type BoletoCharge } from "@/features/billing";
import { Badge } from "@/ui";
import { chargeBadge } from "../rules";
import { shopToday } from "@/shared/format";

export function ChargeStatusBadge({ charge }: { charge: Pick<BoletoCharge, "status" | "dueDate"> }) {
  const { label, tone } = chargeBadge(charge, shopToday());
  return <Badge variant={tone}>{label}</Badge>;
}
