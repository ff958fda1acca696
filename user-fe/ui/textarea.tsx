import type { Ref, TextareaHTMLAttributes } from "react";
import { cn } from "@/shared/format";
import { inputClassName } from "./input-classes";

export interface TextareaProps extends TextareaHTMLAttributes<HTMLTextAreaElement> {
  ref?: Ref<HTMLTextAreaElement>;
}

export function Textarea({ className, ref, ...props }: TextareaProps) {
  return <textarea ref={ref} className={cn(inputClassName, "h-auto min-h-20 resize-none py-2", className)} {...props} />;
}
Textarea.displayName = "Textarea";
