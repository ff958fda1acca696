"use client";

import type { ReactNode } from "react";
import { KitConnectionProvider } from "@/ui/connection";
import { useConnectivity } from "./hooks";

// Hands the connection's state to the kit, which knows no connectivity layer of its own.
export function ConnectivityForKit({ children }: { children: ReactNode }) {
  return <KitConnectionProvider online={useConnectivity().online}>{children}</KitConnectionProvider>;
}
