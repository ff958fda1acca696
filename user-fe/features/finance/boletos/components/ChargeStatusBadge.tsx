import { todayInSaoPaulo, type BoletoCharge } from "@/features/billing";
import { Badge } from "@/ui";
import { chargeBadge } from "../rules";

export function ChargeStatusBadge({ charge }: { charge: Pick<BoletoCharge, "status" | "dueDate"> }) {
  const { label, tone } = chargeBadge(charge, todayInSaoPaulo());
  return <Badge variant={tone}>{label}</Badge>;
}
