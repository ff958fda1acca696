import { PointOfSalePage } from "@/features/pos/components/PointOfSalePage";

export default function PosPage() {
  return <PointOfSalePage />;
}
