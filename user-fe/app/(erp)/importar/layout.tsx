import type { ReactNode } from "react";
import { ImportGate } from "@/features/data-import";

export default function Layout({ children }: { children: ReactNode }) {
  return <ImportGate>{children}</ImportGate>;
}
