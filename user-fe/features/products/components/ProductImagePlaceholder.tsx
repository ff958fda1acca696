import { ImageIcon } from "lucide-react";
import { cn } from "@/shared/format";

const SIZES = { sm: "size-10", md: "size-16", lg: "size-24" } as const;

export interface ProductImagePlaceholderProps {
  size?: keyof typeof SIZES;
  className?: string;
}

export function ProductImagePlaceholder({ size = "md", className }: ProductImagePlaceholderProps) {
  return (
    <div aria-hidden className={cn("flex shrink-0 items-center justify-center rounded-md bg-muted text-muted-fg", SIZES[size], className)}>
      <ImageIcon className={size === "sm" ? "size-4" : "size-6"} />
    </div>
  );
}
