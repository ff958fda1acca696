import type { ReactNode } from "react";
import { ErpLayout } from "@/features/frame";

export default function Layout({ children }: { children: ReactNode }) {
  return <ErpLayout>{children}</ErpLayout>;
}
