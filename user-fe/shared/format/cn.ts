import { clsx, type ClassValue } from "clsx";
import { twMerge } from "tailwind-merge";

export type { ClassValue };

// Components pass their base classes first and the caller's last, so the later class must win
// when two Tailwind classes set the same property ("p-2" then "p-4" leaves "p-4").
export function cn(...inputs: ClassValue[]): string {
  return twMerge(clsx(inputs));
}
