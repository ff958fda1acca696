"use client";

import { createContext, useContext, type ReactNode } from "react";
import type { PaperKind } from "../model";

interface PrintOptions {
  paper?: PaperKind;
}

export type PrintFunction = (node: ReactNode, options?: PrintOptions) => void;

export const PrintContext = createContext<PrintFunction | null>(null);

export function usePrint(): PrintFunction {
  const print = useContext(PrintContext);
  if (!print) throw new Error("usePrint must be used within a PrintProvider");
  return print;
}
