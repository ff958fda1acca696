import type { InputHTMLAttributes, Ref } from "react";
import { cn } from "@/shared/format";
import { inputClassName } from "./input-classes";

export interface InputProps extends InputHTMLAttributes<HTMLInputElement> {
  ref?: Ref<HTMLInputElement>;
}

export function Input({ className, type = "text", ref, ...props }: InputProps) {
  return <input ref={ref} type={type} className={cn(inputClassName, className)} {...props} />;
}
Input.displayName = "Input";
