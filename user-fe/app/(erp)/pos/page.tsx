import { PointOfSalePage } from "@/features/pos";

export default function PosPage() {
  return <PointOfSalePage />;
}
